/*
 * Pins the conversion between decibels and linear gain in both directions, along with the fader's
 * limits of -80 and 20 dB. The bottom of the range counts as true silence, not as a very small
 * gain.
 */
#include "engine/audio/Decibels.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Decibels;

TEST(Decibels, LevelsMapToTheGainsAFaderGives) {
    struct Case {
        float decibels;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 1.0f},         {-6.0f, 0.5012f}, {-20.0f, 0.1f}, {-40.0f, 0.01f},
        {-79.9f, 1.0116e-4f}, {6.0f, 1.9953f},  {20.0f, 10.0f},
    };
    for (const Case& c : cases) {
        // The tolerance scales with the gain, because one fixed margin could not suit both
        // 1.0116e-4 and 10.
        EXPECT_NEAR(Decibels::ToGain(c.decibels), c.gain, c.gain * 1e-3f) << c.decibels << " dB";
        EXPECT_NEAR(Decibels::FromGain(c.gain), c.decibels, 0.01f) << c.gain;
    }
}

TEST(Decibels, MinusEightyAndBelowAreExactlySilent) {
    for (float db : {-80.0f, -80.5f, -200.0f, -std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(Decibels::ToGain(db), 0.0f) << db;
    }
    EXPECT_EQ(Decibels::FromGain(0.0f), -80.0f);
    EXPECT_EQ(Decibels::FromGain(-1.0f), -80.0f);
    // A gain of 1e-9 would be -180 dB by the formula, so the floor applies.
    EXPECT_EQ(Decibels::FromGain(1e-9f), -80.0f);
}

TEST(Decibels, ClampKeepsLevelsOnTheFader) {
    EXPECT_EQ(Decibels::Clamp(-300.0f), -80.0f);
    EXPECT_EQ(Decibels::Clamp(35.0f), 20.0f);
    EXPECT_EQ(Decibels::Clamp(-12.5f), -12.5f);
    EXPECT_EQ(Decibels::Clamp(std::numeric_limits<float>::quiet_NaN()), -80.0f);
}
