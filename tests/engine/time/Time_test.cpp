/*
 * Steps the engine clock and checks how the time scale, the cap on long frames and the fixed step
 * shape the deltas and the number of FixedUpdate calls.
 */
#include "engine/core/Behaviour.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
using Clock = hunt::test::EngineFixture;

struct FixedCounter : Behaviour {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        seenDelta = Time::deltaTime();
    }
};
} // namespace

TEST_F(Clock, DeltaIsScaledAndCappedAndTheFrameCountAdvances) {
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    Time::SetTimeScale(0.5f);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(1.0f);
    // deltaTime cuts this frame to a third of a second, but realtimeSinceStartup counts it whole:
    // 0.1 + 0.1 + 2.0 = 2.2.
    Frames(1, 2.0f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.2f, 1e-5);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(Clock, FixedStepsAccumulateGameTime) {
    auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
    Seconds(1.0f);
    EXPECT_NEAR(c->steps, 50, 1);
    EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
    Time::SetTimeScale(0.0f);
    int before = c->steps;
    Seconds(1.0f);
    EXPECT_EQ(c->steps, before) << "no physics steps while time stands still";
    Time::SetTimeScale(0.02f);
    // One real second is now 0.02 game seconds, and 0.02 / 0.0004 gives 50 steps again.
    Time::SetFixedDeltaTime(0.02f * 0.02f);
    before = c->steps;
    Seconds(1.0f);
    EXPECT_NEAR(c->steps - before, 50, 2) << "bullet time keeps the step count with a scaled step";
}
