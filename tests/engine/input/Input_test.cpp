/*
 * Drives the input layer frame by frame and checks what game code reads back through `Input`.
 * Input enters in two ways, as scripted calls on `Input` and as SDL events handed to
 * `InputSystem::HandleEvent`, and it becomes visible once `Frames` runs a frame. A `Probe`
 * component samples one button inside its own update, so the tests compare whole per-frame
 * histories and not just the state after the last frame.
 */
#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Records what the game would see each frame.
struct Probe : Behaviour {
    // One entry is added per update, so the index is the number of frames since the probe was
    // created.
    std::vector<std::string> frames;
    // Each entry has three places for down, held and up, with a dash where the query was false. A
    // first pressed frame therefore reads "DH-" and the release frame "--U".
    void Update() override {
        std::string s;
        s += Input::GetButtonDown("Fire1") ? "D" : "-";
        s += Input::GetButton("Fire1") ? "H" : "-";
        s += Input::GetButtonUp("Fire1") ? "U" : "-";
        frames.push_back(s);
    }
};

using InputTests = hunt::test::EngineFixture;

// Value-initialising the event zeroes the whole union, so fields the tests leave out, such as
// modifiers and repeat, have a fixed value.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event MouseButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    return e;
}

} // namespace

TEST_F(InputTests, ScriptedPressIsDownForExactlyOneFrame) {
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    // Three frames of holding give three H entries; the release shows up in the fourth frame and
    // the fifth is idle.
    Input::PressButton("Fire1", 3);
    Frames(5);
    EXPECT_EQ(probe->frames, (std::vector<std::string>{"DH-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(InputTests, DesktopMouseAndKeysFeedTheVirtualButtonsAndAxes) {
    auto& system = engine().Get<InputSystem>();
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    system.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    // W and A drive different axes, so both can be held at once: W gives Vertical +1 and A gives
    // Horizontal -1.
    system.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_w));
    system.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_a));
    Frames(1);
    EXPECT_EQ(probe->frames.back(), "DH-");
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    system.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    system.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_w));
    Frames(1);
    EXPECT_EQ(probe->frames.back(), "--U");
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTests, AClickBetweenTwoFramesReadsHeldForOneFrameAndDownOnce) {
    auto& system = engine().Get<InputSystem>();
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    // This idle frame fills `frames[0]`, which is why the click is looked up from index 1.
    Frames(1);
    system.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    // Press and release both arrive before the next frame, so the release must be put off by one
    // frame or the game would never see the click.
    system.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    Frames(3);
    EXPECT_EQ(probe->frames[1], "DH-");
    EXPECT_EQ(probe->frames[2], "--U");
    EXPECT_EQ(probe->frames[3], "---");
}

TEST_F(InputTests, AQuickKeyTapIsHeldForOneFrame) {
    auto& system = engine().Get<InputSystem>();
    Frames(1);
    system.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_r));
    system.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_r));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
}

TEST_F(InputTests, KeysMouseAxesScrollAndTouches) {
    Input::PressKey(KeyCode::Q);
    // The axes report a tenth of the raw movement: 20 becomes 2.0, -10 becomes -1.0, and one
    // scroll step becomes 0.1.
    Input::MoveMouse({20, -10});
    Input::Scroll(1);
    Input::Tap({100, 50}, 2);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    // `PressKey` without a frame count holds for a single frame, and mouse movement likewise lasts
    // only for the frame that received it.
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "held for two frames, lifted in the third";
    Frames(1);
    // The ended touch stays listed for one frame so that scripts can react to it. After that the
    // list is empty and index 0 is out of range.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTests, OnScreenControlsAndScriptsCombineWithDevices) {
    Input::SetVirtualAxis("Horizontal", 0.5f);
    Input::SetVirtualButton("Jump", true);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Input::SimulateAxis("Horizontal", -1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f) << "a script wins over the on-screen stick";
    // The reset has to clear both layers: had only the simulated -1 gone, the stick's 0.5 would
    // show again.
    Input::ResetAll();
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
}
