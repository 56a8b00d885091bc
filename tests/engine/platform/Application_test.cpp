/*
 * Exercises the application-wide static calls and checks what comes back: which addresses may be
 * opened, how quitting, focus and pause are reported, and where memory size, reachability and
 * frame rate take their values from. Tests that involve an environment variable set it first and
 * then call Restart(), because they check the value a new engine run starts with. NoticeRecorder
 * is attached as a component and turns the engine's callbacks into a list of words, so one
 * comparison covers both which notices came and in what order.
 */
#include "engine/platform/Application.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Application;
using engine::LogLevel;
using engine::NetworkReachability;
using hunt::test::ScopedEnvironment;

namespace {

// Writes down every application notice it receives.
class NoticeRecorder : public engine::Behaviour {
public:
    void OnApplicationFocus(bool hasFocus) override { notices.push_back(hasFocus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { notices.push_back("quit"); }
    // Kept in order of arrival, so a lost, doubled or swapped notice fails the same comparison.
    std::vector<std::string> notices;
};

using ApplicationTest = hunt::test::EngineFixture;

} // namespace

TEST_F(ApplicationTest, OpenURLTakesOnlyWebAddresses) {
    const std::vector<std::string> accepted = {"https://example.com/page?x=1&y=%20", "HTTP://EXAMPLE.COM",
                                               "http://127.0.0.1:8080/"};
    // The entries fail for different reasons: another scheme, no host after the slashes, a single
    // slash, a leading space or dash, or a space or newline further in.
    const std::vector<std::string> refused = {"file:///etc/passwd",
                                              "javascript:alert(document.cookie)",
                                              "",
                                              "http://",
                                              "https://",
                                              "https:///path",
                                              "ftp://example.com",
                                              "mailto:a@b.c",
                                              "http:/example.com",
                                              " https://example.com",
                                              "http://a b",
                                              "https://example.com/\n--option",
                                              "data:text/html,<script>",
                                              "-https://example.com"};
    for (const std::string& url : accepted) {
        EXPECT_TRUE(Application::OpenURL(url)) << url;
    }
    for (const std::string& url : refused) {
        // Makes the count of 1 below belong to this address alone; without it the second refusal
        // would count 2.
        log_.Clear();
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        EXPECT_EQ(log_.Count(LogLevel::Warning, "refused"), 1) << url;
    }
    // Accepted addresses are recorded in call order and as given, upper case included, and the
    // refused ones leave no entry.
    EXPECT_EQ(Application::openedUrls(), accepted);
}

TEST_F(ApplicationTest, QuitAsksTheEngineToStop) {
    EXPECT_FALSE(Application::isQuitting());
    Application::Quit();
    // Both flags are set by the call itself; no frame has to be stepped first.
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(ApplicationTest, FocusPauseAndQuitNoticesReachBehaviours) {
    auto* recorder = engine::GameObject::Create("Recorder")->AddComponent<NoticeRecorder>();
    Frames(1);
    // Focus starts out true, so the NotifyFocus(false) below is a real change and not a repeat.
    EXPECT_TRUE(Application::hasFocus());

    Application::NotifyFocus(false);
    EXPECT_FALSE(Application::hasFocus());
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    Application::NotifyFocus(true);
    Application::NotifyQuit();
    Application::NotifyQuit(); // the app loop and a shutdown path may both report it
    EXPECT_TRUE(Application::hasFocus());
    EXPECT_TRUE(Application::isQuitting());
    // Two NotifyQuit calls give one "quit", while both focus changes and both pause changes are
    // passed on.
    EXPECT_EQ(recorder->notices, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
}

TEST_F(ApplicationTest, SystemMemoryComesFromOverrideThenEnvironmentThenTheMachine) {
    {
        // The null value means the variable is absent, so the size has to come from the machine.
        // That figure differs between machines, so the test asks only for a positive one.
        ScopedEnvironment unset("HUNT_SYSTEM_MEMORY_MB", nullptr);
        Restart();
        EXPECT_GT(Application::systemMemorySize(), 0);
    }
    ScopedEnvironment memory("HUNT_SYSTEM_MEMORY_MB", "512");
    Restart();
    EXPECT_EQ(Application::systemMemorySize(), 512);
    Application::SetSystemMemorySizeOverride(2048);
    EXPECT_EQ(Application::systemMemorySize(), 2048);
    // Zero takes the override away instead of reporting a size of zero: the value goes from 512 to
    // 2048 and back to 512.
    Application::SetSystemMemorySizeOverride(0);
    EXPECT_EQ(Application::systemMemorySize(), 512);

    // Text that is not a number must still leave a usable size. This object is declared after
    // `memory` and so destroyed before it, which unwinds the two settings in reverse order.
    ScopedEnvironment junk("HUNT_SYSTEM_MEMORY_MB", "lots");
    Restart();
    EXPECT_GT(Application::systemMemorySize(), 0);
}

TEST_F(ApplicationTest, ReachabilityIsASettingThatStartsOnline) {
    {
        ScopedEnvironment online("HUNT_OFFLINE", nullptr);
        Restart();
        EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
        Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
        EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    }
    ScopedEnvironment offline("HUNT_OFFLINE", "1");
    Restart();
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    // The variable decides only the starting value: an explicit setting replaces NotReachable
    // while HUNT_OFFLINE is still "1".
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ApplicationTest, SettingsLastForOneRunOfTheEngine) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    // Puts one entry in the list, so that finding it empty after Restart() shows it was cleared.
    Application::OpenURL("https://example.com");
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Restart();
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_TRUE(Application::isPlaying());
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_EQ(Application::productName(), "hunt");
    EXPECT_FALSE(Application::version().empty());
}
