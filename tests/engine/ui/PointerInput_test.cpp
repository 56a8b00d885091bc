/*
 * Sends mouse clicks and taps through Input and checks that they arrive at a Button as onClick
 * calls.
 */
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class PointerInputTests : public hunt::test::UiFixture {
protected:
    Button* MakeButton() {
        auto* canvas = MakeCanvas();
        auto* image = MakeImage("Play", canvas, {0, 0}, {200, 80});
        return image->gameObject()->AddComponent<Button>();
    }
};

} // namespace

TEST_F(PointerInputTests, MouseClicksAndTapsThroughTheInputServiceReachButtons) {
    engine().Get<PointerInput>();
    auto* button = MakeButton();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Frames(1);
    // The button is 200 x 80 around this point, covering x 300 to 500 and y 260 to 340.
    Input::SetMousePosition({400, 300}); // the centre of the 800 x 600 screen
    Input::PressKey(KeyCode::Mouse0);
    Frames(3);
    EXPECT_EQ(clicks, 1);
    Input::Tap({400, 300});
    // The counter is never reset, so the tap must raise it from 1 to exactly 2.
    Frames(3);
    EXPECT_EQ(clicks, 2);
    Input::Tap({10, 10});
    Frames(3);
    EXPECT_EQ(clicks, 2) << "a tap beside the button does nothing";
}
