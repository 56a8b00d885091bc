/*
 * Checks how `AnimationCurve` evaluates between and beyond its keys, and how its key list behaves
 * when edited. Most tests build a small curve and compare hand-computed samples through
 * `ExpectSamples`. The last test instead generates many random curves and requires the evaluation
 * that takes a kept segment to match the plain one exactly, so the plain evaluation is its
 * reference.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

struct Sample {
    float time, value;
};

// The expected values allow an error of 1e-4, and a failure names the sample's time, since all
// samples share one source line.
void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-4f) << "at time " << s.time;
    }
}

} // namespace

TEST(AnimationCurve, LinearIsAStraightLineHeldAtTheEnds) {
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
    // The slope is 10 / 2 = 5 per unit of time, so 1.5 gives 10 + 0.5 x 5 = 12.5. Times 0 and 7
    // lie outside the keys and take the value of the nearer end.
    ExpectSamples(curve, {{1, 10}, {1.5f, 12.5f}, {2, 15}, {3, 20}, {0, 10}, {7, 20}});
    EXPECT_EQ(curve.length(), 2);
}

TEST(AnimationCurve, EaseInOutIsFlatAtTheEnds) {
    AnimationCurve curve = AnimationCurve::EaseInOut(1, 10, 3, 20);
    // Flat ends make this 3u² - 2u³ over the segment. At time 1.5, u is 0.25, which gives 0.15625
    // of the rise of 10, hence 11.5625.
    ExpectSamples(curve, {{1, 10}, {1.5f, 11.5625f}, {2, 15}, {2.5f, 18.4375f}, {3, 20}});
    // A straight line would already have risen by 0.05 here, so the 0.01 tolerance tells a flat
    // start from a linear one.
    EXPECT_NEAR(curve.Evaluate(1.01f) - 10.0f, 0.0f, 0.01f);
}

TEST(AnimationCurve, InteriorKeysJoinSegments) {
    AnimationCurve curve{{0, 0}, {1, 1}, {2, 0}};
    ExpectSamples(curve, {{0, 0}, {0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}, {2, 0}});
}

TEST(AnimationCurve, WrapModesRepeatOutsideTheKeys) {
    struct Case {
        WrapMode mode;
        Sample before, after;
    };
    // The curve is value = 2 x time over 0..2. Looping takes -0.5 to 1.5, value 3, and 5 to 1,
    // value 2. Ping-pong mirrors -0.5 to 0.5, value 1, and 2.5 to 1.5, value 3.
    const Case cases[] = {
        {WrapMode::Clamp, {-1, 0}, {5, 4}},
        {WrapMode::Loop, {-0.5f, 3}, {5, 2}},
        {WrapMode::PingPong, {-0.5f, 1}, {2.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
        curve.SetPreWrapMode(c.mode);
        curve.SetPostWrapMode(c.mode);
        ExpectSamples(curve, {c.before, c.after, {1, 2}});
    }
}

TEST(AnimationCurve, KeysStaySortedAndUniqueInTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3), 0.0f);
    // `AddKey` returns the index the key ends up at after sorting, or -1 when its time is already
    // taken, in which case the existing key keeps its value.
    EXPECT_EQ(curve.AddKey(2, 5), 0);
    EXPECT_EQ(curve.Evaluate(-10), 5.0f); // one key: constant
    EXPECT_EQ(curve.AddKey(1, 3), 0);
    EXPECT_EQ(curve.AddKey(1, 9), -1);
    EXPECT_EQ(curve.AddKey(Keyframe{3, 1}), 2);
    EXPECT_EQ(curve[0].value, 3.0f);
    // Moving the key at time 1 to time 4 carries it past the other two, so its new index is 2 and
    // the key at time 2 becomes the first.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{4, 7}), 2);
    EXPECT_EQ(curve[2].time, 4.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe{3, 7}), -1); // time taken: left as it was
    EXPECT_EQ(curve[0].time, 2.0f);
    // An index outside the list is ignored; just the second call removes a key.
    curve.RemoveKey(7);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_THROW(curve[2], std::out_of_range);

    // The constructor sorts as well, and of the two keys at time 1 it keeps the one given first,
    // with value 2.
    AnimationCurve unsorted{{3, 1}, {1, 2}, {1, 5}, {2, 0}};
    ASSERT_EQ(unsorted.length(), 3);
    EXPECT_EQ(unsorted[0].value, 2.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float inf = std::numeric_limits<float>::infinity();
    // The fourth field is the tangent leaving the key; an infinite one turns the segment into a
    // step.
    AnimationCurve curve{Keyframe{0, 1, 0, inf}, Keyframe{1, 5}};
    ExpectSamples(curve, {{0, 1}, {0.99f, 1}, {1, 5}});
}

TEST(AnimationCurve, ConstantAndDegenerateCurves) {
    ExpectSamples(AnimationCurve::Constant(0, 2, 7), {{-1, 7}, {1, 7}, {3, 7}});
    // Equal start and end times would mean dividing by zero, so the result is a single key with
    // the first value.
    AnimationCurve point = AnimationCurve::Linear(1, 4, 1, 8);
    EXPECT_EQ(point.length(), 1);
    EXPECT_EQ(point.Evaluate(5), 4.0f);
    // A NaN time must not spread into the result.
    EXPECT_EQ(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// A caller's kept segment only saves the search: whatever it holds, and however the times move or the keys
// change between calls, the value is the plain evaluation's bit for bit.
TEST(AnimationCurve, EvaluatingFromAKeptSegmentGivesThePlainValueExactly) {
    std::mt19937 rng(25);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The two index expressions below run through all nine pairs of modes before and after the
    // keys.
    const WrapMode modes[] = {WrapMode::Clamp, WrapMode::Loop, WrapMode::PingPong};
    const float inf = std::numeric_limits<float>::infinity();
    for (int c = 0; c < 200; ++c) {
        std::vector<Keyframe> keys;
        int count = 1 + static_cast<int>(unit(rng) * 8);
        float time = unit(rng) * 2.0f - 1.0f;
        for (int k = 0; k < count; ++k) {
            // About one key in ten gets an infinite incoming tangent, and about one gap in ten is
            // a millionth wide, so stepped and nearly coincident segments are exercised too.
            float in = unit(rng) < 0.1f ? inf : unit(rng) * 40.0f - 20.0f;
            keys.push_back(Keyframe{time, unit(rng) * 100.0f - 50.0f, in, unit(rng) * 40.0f - 20.0f});
            time += unit(rng) < 0.1f ? 1e-6f : unit(rng);
        }
        AnimationCurve curve(keys);
        curve.SetPreWrapMode(modes[c % 3]);
        curve.SetPostWrapMode(modes[(c / 3) % 3]);
        // The starting segment is valid, negative, huge or one past the last key in turn, because
        // a caller's value may be stale or never set.
        int segment = c % 4 == 0 ? 0 : c % 4 == 1 ? -7 : c % 4 == 2 ? INT_MAX : count;
        float t = keys.front().time - 1.0f;
        for (int step = 0; step < 60; ++step) {
            // Mostly small steps forward, now and then a jump either way, a key's own time, an infinity or
            // NaN (after which the walk starts again from the first key).
            float r = unit(rng);
            // Adding a step to an infinity or NaN would never lead back to a finite time, so the
            // walk has to restart.
            t = !std::isfinite(t) ? keys.front().time
                : r < 0.7f        ? t + unit(rng) * 0.1f
                : r < 0.85f       ? keys.front().time + (unit(rng) * 6.0f - 3.0f)
                : r < 0.95f       ? keys[static_cast<std::size_t>(unit(rng) * (count - 1))].time
                : r < 0.965f      ? inf
                : r < 0.98f       ? -inf
                                  : std::numeric_limits<float>::quiet_NaN();
            if (step == 30 && count > 1) {
                curve.RemoveKey(0); // the kept segment now names other keys
            }
            float plain = curve.Evaluate(t);
            float kept = curve.Evaluate(t, segment);
            // Comparing bits tells -0 from +0, and accepts two NaNs only when they are identical,
            // neither of which a float comparison would do.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(kept), std::bit_cast<std::uint32_t>(plain))
                << "curve " << c << " step " << step << " at time " << t;
        }
    }
    int segment = 3;
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f, segment), 0.0f);
}
