/*
 * Checks the float `Color` and the byte `Color32`, and the conversions between them. Float colours
 * may leave the 0..1 range and keep their alpha through gamma conversion, whereas byte colours
 * round and saturate. The two types convert implicitly in both directions, which the round-trip
 * tests rely on.
 */
#include "engine/math/Color.h"

#include "engine/math/Color32.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Color;
using engine::Color32;

TEST(Color, HSVToRGBWalksTheHueCircle) {
    struct Case {
        float h, s, v;
        Color expected;
    };
    // The middle row shows the arithmetic: at saturation 0.5 and value 0.8 the weakest channel is
    // 0.8 x (1 - 0.5) = 0.4. With saturation 0 the hue has no effect and the result is gray.
    const Case cases[] = {
        {0, 1, 1, Color::red},
        {1.0f / 6.0f, 1, 1, {1, 1, 0}},
        {1.0f / 3.0f, 1, 1, Color::green},
        {0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f}},
        {2.0f / 3.0f, 1, 1, Color::blue},
        {5.0f / 6.0f, 1, 1, Color::magenta},
        {1.0f, 1, 1, Color::red}, // hue wraps
        {0.3f, 0, 0.5f, Color::gray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ", " << c.s << ", " << c.v);
        Color rgb = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(rgb.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(rgb.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(rgb.b, c.expected.b, 1e-5f);
        EXPECT_EQ(rgb.a, 1.0f);
    }
    // The last argument permits results above 1; without it a value of 2 is limited to 1.
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2, false), Color::red);
    EXPECT_EQ(Color::HSVToRGB(0, 1, 2, true), Color(2, 0, 0));
}

TEST(Color, RGBToHSVInvertsHSVToRGB) {
    // Black and white have no defined hue, yet they must still yield one in range.
    const Color colors[] = {{0.2f, 0.4f, 0.6f}, {0.9f, 0.1f, 0.3f}, {0.5f, 0.5f, 0.1f}, {0, 0, 0}, {1, 1, 1}};
    for (const Color& c : colors) {
        SCOPED_TRACE(testing::PrintToString(c));
        // The -1 start values make a hue that is left unwritten fail the range check.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        // Hue 1 is the same colour as hue 0, so the conversion has to return 0 for it.
        EXPECT_LT(h, 1.0f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c);
    }
}

TEST(Color, ArithmeticGrayscaleAndGamma) {
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Sums are not clamped, and alpha is added like any other channel, hence 2.
    EXPECT_EQ(Color::red + Color::green, Color(1, 1, 0, 2));
    EXPECT_EQ(Color(0.5f, 1, 1) * Color(1, 0.5f, 0), Color(0.5f, 0.5f, 0));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    // Going twice the way from black to 0.5 gray reaches 1, while alpha stays 1 because both ends
    // have it.
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::gray, 2.0f), Color::white);
    EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color(0, 1, 0).grayscale(), 0.587f, 1e-6f);
    EXPECT_EQ(Color(0.1f, 0.7f, 0.3f).maxColorComponent(), 0.7f);
    Color c{0.5f, 0.25f, 1.0f, 0.3f};
    EXPECT_NEAR(c.linear().r, 0.214041f, 1e-5f);
    // Gamma applies to the colour channels alone; alpha passes through unchanged.
    EXPECT_EQ(c.linear().a, 0.3f);
    EXPECT_EQ(c.linear().gamma(), c);
    EXPECT_EQ(Color(1, 2, 3).a, 1.0f);
    EXPECT_EQ(Color::clear.a, 0.0f);
}

TEST(Color32, EveryByteSurvivesARoundTripThroughFloat) {
    for (int i = 0; i < 256; ++i) {
        auto b = static_cast<std::uint8_t>(i);
        // Red and blue count up while green counts down, so each of them meets every byte value,
        // and a mix-up of red and green would show.
        Color32 original{b, static_cast<std::uint8_t>(255 - i), b, static_cast<std::uint8_t>(i / 2)};
        Color asFloat = original;
        Color32 back = asFloat;
        ASSERT_EQ(back, original) << "byte " << i;
    }
}

TEST(Color32, FromColorRoundsAndClamps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Color32 c = Color{0.5f, 1.5f, -1.0f, nan};
    EXPECT_EQ(c.r, 128); // 127.5 rounds half to even
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
    // NaN has no byte equivalent and must give 0.
    EXPECT_EQ(c.a, 0);
    Color32 gray = Color{0.2f, 0.2f, 0.2f};
    EXPECT_EQ(gray.r, 51);
    EXPECT_EQ(gray.a, 255);
}

TEST(Color32, LerpRoundsAndClampsT) {
    Color32 a{0, 100, 255, 255};
    Color32 b{255, 200, 0, 255};
    EXPECT_EQ(Color32::Lerp(a, b, 0.5f), Color32(128, 150, 128, 255)); // 127.5 -> 128 either way
    EXPECT_EQ(Color32::Lerp(a, b, 3.0f), b);
    // At t = 2 the raw channels are 510, 300 and -255, which saturate to 255, 255 and 0 and do not
    // wrap round.
    EXPECT_EQ(Color32::LerpUnclamped(a, b, 2.0f), Color32(255, 255, 0, 255));
}
