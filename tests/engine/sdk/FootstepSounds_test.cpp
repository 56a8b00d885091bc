/*
 * Moves a walker by fixed amounts per frame and counts the footsteps its component plays. Walk
 * shifts the transform and then runs a frame, so the component sees movement just as a change of
 * position between frames. The tests cover distance over the ground, time spent in the air and a
 * sudden jump in position.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/FootstepSounds.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Vector3;

class FootstepSoundsTest : public hunt::test::EngineFixture {
protected:
    FootstepSoundsTest() {
        walker_ = engine::GameObject::Create("Walker");
        source_ = walker_->AddComponent<engine::AudioSource>();
        source_->playOnAwake = false;
        steps_ = walker_->AddComponent<engine::FootstepSounds>();
        // The component is given the address of clip_, so the clip is a fixture member and lasts
        // through the whole test.
        steps_->clips.emplace_back(&clip_);
    }
    // Moves the walker by `step` each frame for `frames` frames.
    void Walk(const Vector3& step, int frames) {
        for (int i = 0; i < frames; ++i) {
            walker_->transform()->SetPosition(walker_->transform()->position() + step);
            Frames(1);
        }
    }

    engine::AudioClip clip_;
    engine::GameObject* walker_ = nullptr;
    engine::AudioSource* source_ = nullptr;
    engine::FootstepSounds* steps_ = nullptr;
};

TEST_F(FootstepSoundsTest, OneStepPerStepDistanceOverTheGround) {
    // Each row moves for 40 frames: 40 * 0.25 = 10 units, which gives 10 / 2 = 5 steps or 10 / 2.5
    // = 4. Both divide evenly, so no part of a stride is carried into the next row, and 0.25 adds
    // up without rounding.
    const struct {
        float distance;
        Vector3 perFrame;
        int frames;
        int steps;
    } cases[] = {
        {2.0f, {0.25f, 0.0f, 0.0f}, 40, 5}, // 10 units
        {2.5f, {0.0f, 0.0f, 0.25f}, 40, 4}, // running: longer strides
        {2.0f, {0.0f, 0.5f, 0.0f}, 40, 0},  // climbing straight up is no walking
        {0.0f, {0.25f, 0.0f, 0.0f}, 40, 0}, // no distance, no steps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        int before = steps_->stepsPlayed();
        steps_->SetStepDistance(c.distance);
        Walk(c.perFrame, c.frames);
        EXPECT_EQ(steps_->stepsPlayed() - before, c.steps);
    }
}

TEST_F(FootstepSoundsTest, NoStepsInTheAir) {
    bool grounded = false;
    steps_->isGrounded = [&grounded] { return grounded; };
    // Ten units in the air play nothing, and they are not saved up either: the 8 * 0.5 = 4 units
    // after landing give two steps.
    Walk({0.5f, 0.0f, 0.0f}, 20);
    EXPECT_EQ(steps_->stepsPlayed(), 0);
    grounded = true;
    Walk({0.5f, 0.0f, 0.0f}, 8);
    EXPECT_EQ(steps_->stepsPlayed(), 2);
}

TEST_F(FootstepSoundsTest, AJumpAcrossTheMapIsNotARunOfSteps) {
    Frames(1);
    walker_->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    Frames(1);
    // A hundred units within one frame count as a single step, and the rest of the distance is
    // thrown away instead of being paid out over later frames.
    EXPECT_EQ(steps_->stepsPlayed(), 1);
    EXPECT_FLOAT_EQ(steps_->distanceSinceStep(), 0.0f);
}

} // namespace
