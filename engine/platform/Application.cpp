/*
 * Keeps the application-level state of one engine run and forwards the static facade calls to it.
 * A facade call that needs state looks it up through the current engine, while platform,
 * isMobilePlatform and isPlaying do without it. The constructor reads the config and environment
 * once, and setters can override some of those values later. Quit only asks the engine to stop;
 * NotifyQuit broadcasts the notice, and both make isQuitting true.
 */
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemOpener.h"
#include "engine/platform/WebAddress.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>

#ifndef HUNT_VERSION
// Used only when the build does not define HUNT_VERSION itself.
#define HUNT_VERSION "0.1.0"
#endif

namespace engine {
namespace {

constexpr const char* kCategory = "Application";

// The whole text must be a number: "4096" gives 4096, while "4096MB", "-5", empty text and values
// too big for an int give 0, which callers treat as not set.
int ParsePositive(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

int EnvironmentMemory() {
    const char* text = std::getenv("HUNT_SYSTEM_MEMORY_MB");
    return text ? ParsePositive(text) : 0;
}

// Only the exact text "1" counts; "true" or "yes" changes nothing.
bool EnvironmentOffline() {
    const char* text = std::getenv("HUNT_OFFLINE");
    return text && std::string_view(text) == "1";
}

// MemTotal from /proc/meminfo, else the page count; 0 when neither is known.
int MeasuredMemoryMegabytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long long kilobytes = 0;
    std::string unit;
    // A line such as "MemTotal: 16384000 kB" gives 16384000 / 1024 = 16000. If the file can't be
    // opened, the body never runs and the page count below decides.
    while (meminfo >> label >> kilobytes >> unit) {
        if (label == "MemTotal:") {
            return static_cast<int>(kilobytes / 1024);
        }
    }
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure. The product is widened first, as it can overflow a 32-bit long:
    // 4194304 pages of 4096 bytes make 16384 MB.
    if (pages > 0 && pageSize > 0) {
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
    return 0;
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

// engine_ is declared first in the class, so it is bound before the later members read its config.
ApplicationState::ApplicationState()
    : engine_(Engine::current()), version_(HUNT_VERSION), productName_(engine_.config().gameName),
      memoryFromEnvironment_(EnvironmentMemory()), headless_(engine_.config().headless) {
    if (EnvironmentOffline()) {
        reachability_ = NetworkReachability::NotReachable;
    }
}

void ApplicationState::Quit() {
    quitting_ = true;
    engine_.RequestQuit();
}

// Also true when the quit was requested from the engine directly, without passing through Quit.
bool ApplicationState::isQuitting() const {
    return quitting_ || engine_.quitRequested();
}

bool ApplicationState::OpenURL(std::string_view url) {
    if (!WebAddress::IsAllowed(url)) {
        Log::Write(
            LogLevel::Warning, kCategory,
            fmt::format("refused to open \"{}\": only http:// and https:// addresses are opened", url));
        return false;
    }
    // Recorded before any launch and with repeats kept, so true means accepted, not that a browser
    // opened.
    openedUrls_.emplace_back(url);
    if (!headless_ && HasDisplay()) {
        SystemOpener::Launch("xdg-open", {std::string(url)});
    }
    return true;
}

// The override wins over the environment, which wins over measuring; a measurement is repeated on
// each call.
int ApplicationState::systemMemorySize() const {
    if (memoryOverride_ > 0) {
        return memoryOverride_;
    }
    if (memoryFromEnvironment_ > 0) {
        return memoryFromEnvironment_;
    }
    return MeasuredMemoryMegabytes();
}

// Stored before the broadcast, so behaviours that ask hasFocus while handling it see the new
// value.
void ApplicationState::NotifyFocus(bool focus) {
    hasFocus_ = focus;
    engine_.BroadcastApplicationFocus(focus);
}

void ApplicationState::NotifyPause(bool paused) {
    paused_ = paused;
    engine_.BroadcastApplicationPause(paused);
}

// quitting_ can't be the guard, since Quit sets it too. Both flags are set before the broadcast,
// so a nested call from a handler returns at once.
void ApplicationState::NotifyQuit() {
    if (notifiedQuit_) {
        return;
    }
    quitting_ = true;
    notifiedQuit_ = true;
    engine_.BroadcastApplicationQuit();
}

ApplicationState& Application::State() {
    return Engine::current().Get<ApplicationState>();
}

void Application::Quit() {
    State().Quit();
}
bool Application::isQuitting() {
    return State().isQuitting();
}
bool Application::OpenURL(std::string_view url) {
    return State().OpenURL(url);
}
// Refers to the live list, so a later OpenURL may invalidate iterators into it.
const std::vector<std::string>& Application::openedUrls() {
    return State().openedUrls();
}
int Application::targetFrameRate() {
    return State().targetFrameRate();
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().SetTargetFrameRate(framesPerSecond);
}
int Application::systemMemorySize() {
    return State().systemMemorySize();
}
void Application::SetSystemMemorySizeOverride(int megabytes) {
    State().SetSystemMemorySizeOverride(megabytes);
}
NetworkReachability Application::internetReachability() {
    return State().internetReachability();
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    State().SetInternetReachability(reachability);
}
// Chosen at compile time; a target matching none of the tests reports LinuxPlayer.
RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}
bool Application::isMobilePlatform() {
    RuntimePlatform p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
std::string Application::version() {
    return State().version();
}
std::string Application::productName() {
    return State().productName();
}
void Application::NotifyFocus(bool focus) {
    State().NotifyFocus(focus);
}
void Application::NotifyPause(bool paused) {
    State().NotifyPause(paused);
}
void Application::NotifyQuit() {
    State().NotifyQuit();
}
bool Application::hasFocus() {
    return State().hasFocus();
}
bool Application::isPlaying() {
    return Engine::currentOrNull() != nullptr;
}

} // namespace engine
