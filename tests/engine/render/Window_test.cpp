/*
 * Drives a real window through the engine loop: the tests push events into SDL's queue or change
 * the window or cursor, step a frame, and then check what Application, Screen, SDL or a listening
 * behaviour reports. SetUp opens the window and skips the test on machines where that can't be
 * done. The engine picks changes up while a frame runs, so a push has to come before Frames and
 * its check after it. The display test at the end needs no window and varies environment variables
 * instead.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/platform/Screen.h"
#include "engine/render/Window.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Records the application notices every behaviour receives.
struct Notices : Behaviour {
    std::vector<std::string> seen;
    void OnApplicationFocus(bool focus) override { seen.push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

class WindowEvents : public hunt::test::EngineFixture {
protected:
    void SetUp() override {
        if (!Window::DisplayAvailable()) {
            GTEST_SKIP() << "no display and SDL_VIDEODRIVER is not offscreen";
        }
        WindowOptions options;
        options.width = 200;
        options.height = 100;
        window_ = &engine().Get<Window>();
        if (!window_->Open(options)) {
            GTEST_SKIP() << "no window can be opened here";
        }
        notices_ = GameObject::Create("Listener")->AddComponent<Notices>();
        Frames(1);
        // Opening the window can raise notices of its own. The frame above lets them arrive and
        // this drops them, because the focus test compares the whole list exactly.
        notices_->seen.clear();
    }
    // Queues a window event addressed to the window under test. Nothing reacts until the next
    // Frames call, so several pushes can share one frame and are handled in the order pushed.
    void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.windowID = SDL_GetWindowID(window_->sdlWindow());
        SDL_PushEvent(&e);
    }
    Window* window_ = nullptr;
    Notices* notices_ = nullptr;
};

} // namespace

TEST_F(WindowEvents, FocusAndMinimiseRaiseTheApplicationNotices) {
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    EXPECT_FALSE(Application::hasFocus());
    EXPECT_TRUE(Application::State().isPaused());
    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    Push(SDL_WINDOWEVENT_RESTORED); // a second restore without a minimise says nothing
    Frames(1);
    EXPECT_TRUE(Application::hasFocus());
    // Five events give four notices: the first frame adds blur and pause, the second resume and
    // focus.
    EXPECT_EQ(notices_->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(WindowEvents, ClosingTheWindowQuitsThroughTheApplication) {
    Push(SDL_WINDOWEVENT_CLOSE);
    Frames(1);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(WindowEvents, EveryEventReachesTheListenersAndTheSizeFollowsTheDrawable) {
    std::vector<Uint32> types;
    window_->events.AddListener([&types](const SDL_Event& e) { types.push_back(e.type); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    SDL_PushEvent(&key);
    Frames(1);
    // The list is searched, not compared whole, since SDL may queue events of its own in the same
    // frame.
    EXPECT_NE(std::find(types.begin(), types.end(), static_cast<Uint32>(SDL_KEYDOWN)), types.end());
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 100);
    // The resize goes to SDL directly, so Screen can report 300 by 150 only if the engine reads
    // the size back from the window.
    SDL_SetWindowSize(window_->sdlWindow(), 300, 150);
    Frames(1);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 150);
}

TEST_F(WindowEvents, CursorVisibilityIsAppliedToTheWindow) {
    Cursor::SetVisible(false);
    Frames(1);
    // SDL_QUERY returns the current cursor state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    Cursor::SetVisible(true);
    Frames(1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(WindowDisplay, ADisplayIsThereWithAnXOrWaylandDisplayOrTheOffscreenDriver) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        bool expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},    {":0", nullptr, nullptr, true},
        {nullptr, "wayland-0", nullptr, true}, {nullptr, nullptr, "offscreen", true},
        {nullptr, nullptr, "dummy", false},    {"", "", nullptr, false},
    };
    for (const Case& c : cases) {
        // The three variables hold for one pass of the loop. In the last row they are set but
        // empty, which must count as no display, just like unset ones.
        hunt::test::ScopedEnvironment display("DISPLAY", c.display);
        hunt::test::ScopedEnvironment wayland("WAYLAND_DISPLAY", c.wayland);
        hunt::test::ScopedEnvironment driver("SDL_VIDEODRIVER", c.driver);
        EXPECT_EQ(Window::DisplayAvailable(), c.expected)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.driver ? c.driver : "-");
    }
}
