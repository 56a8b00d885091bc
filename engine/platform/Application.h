#pragma once

#include "engine/core/Subsystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// How the device reaches the internet.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The platform the game runs on.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

// The application's state for one engine run: quit, focus and pause, opened addresses, frame
// rate, memory and reachability. Game code uses the Application facade.
class ApplicationState : public Subsystem {
public:
    // Reads the current engine's config and the HUNT_OFFLINE and HUNT_SYSTEM_MEMORY_MB overrides.
    ApplicationState();

    // Asks the engine to quit after this frame.
    void Quit();
    // True once a quit was asked for or the quit notice went out.
    bool isQuitting() const;

    // Opens an http:// or https:// address in the system browser (only recorded when headless
    // or without a display); anything else is refused with a warning. True when accepted.
    bool OpenURL(std::string_view url);
    // Every address accepted by OpenURL, in order.
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // Frames per second the game asks for; -1 leaves it to the platform.
    int targetFrameRate() const { return targetFrameRate_; }
    // Sets the wanted frame rate (-1 for the platform's default).
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Installed memory in megabytes.
    int systemMemorySize() const;
    // Makes systemMemorySize report `megabytes`; 0 or less goes back to the real value.
    void SetSystemMemorySizeOverride(int megabytes) { memoryOverride_ = megabytes; }

    // Whether and how the internet can be reached (a setting here, not a probe).
    NetworkReachability internetReachability() const { return reachability_; }
    // Sets what internetReachability reports.
    void SetInternetReachability(NetworkReachability reachability) { reachability_ = reachability; }

    // Focus changed: remembered and delivered to every behaviour.
    void NotifyFocus(bool focus);
    // Pause changed: remembered and delivered to every behaviour.
    void NotifyPause(bool paused);
    // The app is closing: delivers the quit notice to every behaviour once.
    void NotifyQuit();
    // Whether the app has the input focus.
    bool hasFocus() const { return hasFocus_; }
    // Whether the app is paused (sent to the background).
    bool isPaused() const { return paused_; }

    // The game's version text.
    const std::string& version() const { return version_; }
    // The game's name.
    const std::string& productName() const { return productName_; }

private:
    Engine& engine_;
    std::vector<std::string> openedUrls_;
    std::string version_;
    std::string productName_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    int targetFrameRate_ = -1;
    int memoryOverride_ = 0;
    int memoryFromEnvironment_ = 0;
    bool headless_ = true;
    bool quitting_ = false;
    bool notifiedQuit_ = false;
    bool hasFocus_ = true;
    bool paused_ = false;
};

// Game-facing calls about the running application; each reaches the current engine's state.
class Application {
public:
    // Asks the engine to quit after this frame.
    static void Quit();
    // True once a quit was asked for.
    static bool isQuitting();
    // Opens an http(s) address in the browser; anything else is refused with a warning.
    static bool OpenURL(std::string_view url);
    // Addresses accepted so far.
    static const std::vector<std::string>& openedUrls();
    // Wanted frames per second; -1 for the platform's default.
    static int targetFrameRate();
    // Sets the wanted frames per second.
    static void SetTargetFrameRate(int framesPerSecond);
    // Installed memory in megabytes.
    static int systemMemorySize();
    // Overrides systemMemorySize (0 or less removes the override).
    static void SetSystemMemorySizeOverride(int megabytes);
    // Whether the internet can be reached.
    static NetworkReachability internetReachability();
    // Sets what internetReachability reports.
    static void SetInternetReachability(NetworkReachability reachability);
    // The platform the game runs on.
    static RuntimePlatform platform();
    // Whether this is a phone or tablet build.
    static bool isMobilePlatform();
    // The game's version text.
    static std::string version();
    // The game's name.
    static std::string productName();
    // The window gained or lost focus (called by the app loop, or by tests).
    static void NotifyFocus(bool focus);
    // The app was paused or resumed (called by the app loop, or by tests).
    static void NotifyPause(bool paused);
    // The app is closing (called by the app loop once).
    static void NotifyQuit();
    // Whether the app has the input focus.
    static bool hasFocus();
    // True while an engine runs the game.
    static bool isPlaying();

    // The current engine's state.
    static ApplicationState& State();
};

} // namespace engine
