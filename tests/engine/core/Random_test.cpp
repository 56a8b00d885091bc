/*
 * Pins down the random generator in two ways: exact outputs for given seeds and saved states, and
 * bounds and averages over many draws. The generator is one static stream, so every draw moves it
 * on for whoever draws next, and a replay has to repeat the same calls in the same order. Because
 * the fixture seeds it before each test, the statistical checks see the same draws on every run
 * and do not fail by chance.
 */
#include "engine/core/Random.h"

#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

using engine::Color;
using engine::Mathf;
using engine::Quaternion;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

namespace {

// Each test starts from a known seed and leaves the stream as it found it for the next one.
class RandomTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = Random::state();
        Random::InitState(1234);
    }
    void TearDown() override { Random::SetState(saved_); }

private:
    Random::State saved_;
};

} // namespace

TEST_F(RandomTest, SeedsGiveTheSameStreamOnEveryMachine) {
    // Fixed outputs: a change here changes every seeded level and replay.
    struct Case {
        int seed;
        std::uint32_t first[4];
    };
    const Case cases[] = {
        {42, {0x69e85a2a, 0xf843fad0, 0x0105185f, 0x8a1f1ea6}},
        {0, {0xdec9045d, 0x9a089d75, 0xab77d362, 0xc3e16405}},
        {-7, {0x64c99186, 0x5a734a69, 0x1e69f3bf, 0x61629095}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Random::InitState(c.seed);
        for (std::uint32_t expected : c.first) {
            EXPECT_EQ(Random::NextUInt(), expected);
        }
    }
}

TEST_F(RandomTest, SavedStateReplaysTheSequence) {
    Random::State state = Random::state();
    float a = Random::value();
    int b = Random::Range(0, 1000);
    Vector3 c = Random::onUnitSphere();
    Random::SetState(state);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
    EXPECT_EQ(Random::onUnitSphere(), c);

    Random::SetState(Random::State{}); // all zero would be stuck at zero forever
    // A single output may rightly be zero; the two combined are zero only if both are, which
    // points to a stuck state.
    EXPECT_NE(Random::NextUInt() | Random::NextUInt(), 0u);
}

TEST_F(RandomTest, IntRangeExcludesTheMaximumAndCoversEveryValue) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1}, {-3, 3}, {10, 17}, {0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // With at most 7 values to hit, 2000 draws leave practically no chance of missing one;
        // {-3, 3} must give the six values -3 to 2.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
    // An empty or reversed range has no value to draw, so the first argument comes back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so a signed subtraction
        // inside Range would overflow.
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST_F(RandomTest, FloatRangeIncludesBothEndsInEitherOrder) {
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        float swapped = Random::Range(5.0f, -5.0f);
        ASSERT_GE(swapped, -5.0f);
        ASSERT_LE(swapped, 5.0f);
        lowest = Mathf::Min(lowest, swapped);
        highest = Mathf::Max(highest, swapped);
    }
    // Each outer tenth is 1% of the width of 10, so about 50 of the 5000 draws should land in it.
    EXPECT_LT(lowest, -4.9f);
    EXPECT_GT(highest, 4.9f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, ValueIsUniformOnTheClosedUnitInterval) {
    // Summed in double so that rounding does not build up over 20000 additions.
    double sum = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of this many uniform draws strays by about 0.29 / sqrt(20000) = 0.002, so the
    // tolerance is some five times that.
    EXPECT_NEAR(sum / count, 0.5, 0.01);
}

TEST_F(RandomTest, ShapesStayInsideTheirBounds) {
    Vector3 sphereSum;
    for (int i = 0; i < 5000; ++i) {
        Vector2 disc = Random::insideUnitCircle();
        ASSERT_LE(disc.sqrMagnitude(), 1.0f + 1e-6f);
        Vector3 ball = Random::insideUnitSphere();
        ASSERT_LE(ball.sqrMagnitude(), 1.0f + 1e-6f);
        Vector3 surface = Random::onUnitSphere();
        ASSERT_NEAR(surface.magnitude(), 1.0f, 1e-5f);
        sphereSum += surface;
        for (const Quaternion& q : {Random::rotation(), Random::rotationUniform()}) {
            ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        }
    }
    // Evenly spread directions nearly cancel: the mean's length is expected near 1 / sqrt(5000) =
    // 0.014, while a bias would keep it large.
    EXPECT_LT((sphereSum / 5000.0f).magnitude(), 0.05f); // no favoured direction
}

TEST_F(RandomTest, ColorHSVStaysInTheAskedRanges) {
    for (int i = 0; i < 500; ++i) {
        Color c = Random::ColorHSV(0.2f, 0.4f, 0.5f, 1.0f, 0.3f, 0.6f, 0.25f, 0.75f);
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(c, h, s, v);
        // Hue, saturation and value went through RGB and back and need some slack for rounding;
        // alpha is not converted and is held to its exact limits.
        ASSERT_GE(h, 0.2f - 1e-4f);
        ASSERT_LE(h, 0.4f + 1e-4f);
        ASSERT_GE(s, 0.5f - 1e-4f);
        ASSERT_LE(v, 0.6f + 1e-4f);
        ASSERT_GE(v, 0.3f - 1e-4f);
        ASSERT_GE(c.a, 0.25f);
        ASSERT_LE(c.a, 0.75f);
    }
    EXPECT_EQ(Random::ColorHSV().a, 1.0f);
}
