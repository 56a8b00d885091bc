/*
 * Changes screen, cursor and vibration state, then restarts the engine and expects the defaults
 * back, so that one run does not inherit device settings from another.
 */
#include "engine/platform/Screen.h"

#include "engine/platform/Cursor.h"
#include "engine/platform/Handheld.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::Cursor;
using engine::CursorLockMode;
using engine::Screen;
using engine::SleepTimeout;

using ScreenTest = hunt::test::EngineFixture;

TEST_F(ScreenTest, DeviceSettingsStartAtDefaultsEachRun) {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    // Zero and negative sizes both become 1, which keeps a ratio such as width over height
    // defined.
    Screen::SetSize(0, -5);
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    engine::Handheld::Vibrate();
    // Comparing with the plain number also fixes the value of NeverSleep at -1.
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    EXPECT_EQ(engine::Handheld::vibrationCount(), 1);

    Restart();
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    EXPECT_EQ(engine::Handheld::vibrationCount(), 0);
}
