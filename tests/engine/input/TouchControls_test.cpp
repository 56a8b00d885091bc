/*
 * Checks that the on-screen controls turn touches into the virtual buttons and axes that game code
 * reads through `Input`. Touches come from scripted taps or from SDL finger events, and the result
 * is visible only after frames have run. Positions are pixels with y counted from the bottom, and
 * they depend on the screen size fixed in the set-up.
 */
#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The 1000 x 500 screen is part of each test's data: a control's pixel position follows from it,
// so another size would make the taps miss. `controls` points at the engine's own object and is
// not owned here.
class TouchControlsTests : public hunt::test::EngineFixture {
protected:
    void SetUp() override {
        Screen::SetSize(1000, 500);
        controls = &engine().Get<TouchControls>();
    }
    TouchControls* controls = nullptr;
};

} // namespace

TEST_F(TouchControlsTests, FirstTouchShowsTheControlsAndAButtonPressFeedsItsVirtualButton) {
    EXPECT_FALSE(controls->visible());
    // The fire button covers x 840..970, y 60..160 of a 1000 x 500 screen.
    Input::Tap({900, 100}, 3);
    // Two of the tap's three frames have run, so the finger is still down; four more carry the
    // test past the release.
    Frames(2);
    EXPECT_TRUE(controls->visible());
    EXPECT_TRUE(Input::GetButton("Fire1"));
    Frames(4);
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST_F(TouchControlsTests, HiddenControlsTakeNoTouches) {
    controls->SetVisible(false);
    Input::Tap({900, 100}, 3);
    // The check falls in the third and last held frame, so a false result means the touch was
    // ignored and not that it had already ended.
    Frames(3);
    EXPECT_FALSE(Input::GetButton("Fire1"));
    controls->SetVisible(true);
    // Here the controls as a whole are visible and just the one button is hidden, so the same tap
    // must still press nothing.
    controls->SetControlVisible("Fire", false);
    Input::Tap({900, 100}, 3);
    Frames(3);
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST_F(TouchControlsTests, JoystickDragGivesAFullAxisAtItsRadius) {
    // Builds a finger event from pixels, since SDL reports touches as fractions of the window.
    // Pixel (150, 100) becomes x 0.15 and y 1 - 0.2 = 0.8. The constant finger id ties the press,
    // the drag and the release to one touch.
    auto finger = [&](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x / 1000.0f;
        e.tfinger.y = 1.0f - y / 500.0f; // SDL counts y from the top
        engine().Get<InputSystem>().HandleEvent(e);
    };
    controls->SetVisible(true);
    finger(SDL_FINGERDOWN, 150, 100);
    // This frame lets the touch be seen at its starting point before the drag moves it.
    Frames(1);
    finger(SDL_FINGERMOTION, 150, 145); // radius is 0.09 x 500 = 45 pixels: straight up, full
    Frames(2);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-4);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-4);
    finger(SDL_FINGERUP, 150, 145);
    Frames(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}
