/*
 * Checks that an Animator, which saves work between frames, still gives the pose a plain sample of
 * the clip would. The main test runs two equal models side by side, one animated and one sampled
 * directly at a time the test counts itself, and compares them bit for bit after each frame. The
 * other tests pin down what that saving could break: angles past ninety degrees, bones turned by
 * code between frames, and a change of state. Clips and controllers are registered as resources,
 * so their names must differ between rounds and cases.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "tests/engine/animation/AnimationFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = hunt::test::kAnimationFrame;
// Paths from the model's root. They must match the hierarchy that Model builds, as the pose
// comparison uses what Find returns without a check.
const char* const kBones[] = {"Body", "Body/Leg", "Body/Leg/Knee", "Body/Tail"};

class AnimationPoseTests : public hunt::test::AnimationFixture {
protected:
    // A root with the bones of kBones under it.
    GameObject* Model(const std::string& name) {
        auto* root = GameObject::Create(name);
        auto* body = GameObject::Create("Body", root->transform());
        auto* leg = GameObject::Create("Leg", body->transform());
        GameObject::Create("Knee", leg->transform());
        GameObject::Create("Tail", body->transform());
        return root;
    }
    Animator* Animate(GameObject* model, RuntimeAnimatorController* controller) {
        auto* animator = model->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        return animator;
    }
    // One state playing `clip`.
    RuntimeAnimatorController* Playing(const std::string& name, AnimationClip* clip) {
        // The controller is handed to Resources, and the raw pointer returned here does not own
        // it.
        auto* c = Resources::Add(name, std::make_unique<AnimatorController>());
        c->AddState("Play", clip);
        return c;
    }
};

AnimationCurve RandomCurve(std::mt19937& rng, float length) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Keyframe> keys;
    int count = 2 + static_cast<int>(unit(rng) * 5);
    for (int k = 0; k < count; ++k) {
        // The first key sits at 0 and the last at the clip's length, so the curve spans the whole
        // clip. The keys between fall at random times and are passed on unsorted.
        float t = k == 0 ? 0.0f : k == count - 1 ? length : unit(rng) * length;
        // Braces make the random draws run from left to right; as arguments of an ordinary
        // function call their order would be open, and the same seed could give other keys.
        keys.push_back(
            Keyframe{t, unit(rng) * 240.0f - 120.0f, unit(rng) * 50.0f - 25.0f, unit(rng) * 50.0f - 25.0f});
    }
    return AnimationCurve(keys);
}

// Curves on every kind and on one, two or three axes, at random.
void FillRandomly(AnimationClip& clip, std::mt19937& rng) {
    const char* const properties[] = {"localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
                                      "localPosition.y",    "localPosition.z",    "localScale.x"};
    std::uniform_int_distribution<int> pick(0, 5);
    // Needed because a clip is filled a second time while it plays; otherwise curves from the
    // first filling would remain.
    clip.ClearCurves();
    for (const char* bone : kBones) {
        // The remainder gives one to three draws: a pick of 4 leaves 1, so two draws. A property
        // drawn twice replaces its own curve, so a bone may end up with fewer curves than draws.
        for (int n = 1 + pick(rng) % 3; n > 0; --n) {
            clip.SetCurve(bone, properties[pick(rng)], RandomCurve(rng, clip.length()));
        }
    }
}

bool SameBits(const Vector3& a, const Vector3& b) {
    return Vector3::Identical(a, b);
}

bool SameBits(const Quaternion& a, const Quaternion& b) {
    // Comparing bits is stricter than comparing floats: 0 and -0 differ here, and so do q and -q
    // although they describe the same rotation.
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) &&
           std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
}

void ExpectSamePose(GameObject* animated, GameObject* sampled, const std::string& when) {
    for (const char* bone : kBones) {
        Transform* a = animated->transform()->Find(bone);
        Transform* s = sampled->transform()->Find(bone);
        // A fatal failure leaves only this helper. The caller goes on with its next frame, so each
        // frame reports its first difference at most.
        ASSERT_TRUE(SameBits(a->localPosition(), s->localPosition())) << bone << " " << when;
        ASSERT_TRUE(SameBits(a->localRotation(), s->localRotation())) << bone << " " << when;
        ASSERT_TRUE(SameBits(a->localScale(), s->localScale())) << bone << " " << when;
    }
}

} // namespace

// The animator keeps where each curve was sampled and skips writes that change nothing; over random clips,
// random frame times and clips changed or swapped while playing, its pose is a plain sample's bit for bit.
TEST_F(AnimationPoseTests, AnimatedPosesMatchAPlainSampleOfTheClipFrameAfterFrame) {
    // A fixed seed makes a failing round repeatable.
    std::mt19937 rng(2025);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Six rounds go through the three modes twice. Both clips of a round share a mode, so the swap
    // changes the curves and the length but not the wrapping.
    const WrapMode modes[] = {WrapMode::Loop, WrapMode::PingPong, WrapMode::Once};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        AnimationClip* clip = Clip("walk" + std::to_string(round), 0.5f + unit(rng), modes[round % 3]);
        AnimationClip* other = Clip("trot" + std::to_string(round), 0.5f + unit(rng), modes[round % 3]);
        FillRandomly(*clip, rng);
        FillRandomly(*other, rng);
        auto* base = Playing("herd" + std::to_string(round), clip);
        auto override = std::make_unique<AnimatorOverrideController>(base);
        // Kept because ownership moves to the animator below, while the test still has to swap a
        // clip later. It stays valid only as long as the animator holds the controller.
        AnimatorOverrideController* swaps = override.get();
        GameObject* animated = Model("Animated");
        // This model gets no Animator; only the direct sample further down poses it.
        GameObject* sampled = Model("Sampled");
        animated->AddComponent<Animator>()->SetRuntimeAnimatorController(std::move(override));
        const AnimationClip* playing = clip;
        float time = 0.0f;
        for (int frame = 0; frame < 150; ++frame) {
            // Mostly steady frames, some long ones and some of no time at all.
            float r = unit(rng);
            // About 80% of frames last 1/64 s, 10% last up to 0.4 s and 10% last no time. The long
            // ones jump over keys, and the empty ones ask for the same moment again.
            float dt = r < 0.8f ? kFrame : r < 0.9f ? unit(rng) * 0.4f : 0.0f;
            if (frame == 50) {
                FillRandomly(*clip, rng); // the playing clip's curves change under it
            }
            // The swap does not restart the state, so the counted time is kept. If the first clip
            // was held at 0.6 s and the new one lasts 1.2 s, play goes on from 0.6.
            if (frame == 100) {
                (*swaps)[clip] = other; // another clip takes the state over
                playing = other;
            }
            Frames(1, dt);
            // Read after the frame has run, so it is the step the engine has just used.
            time += Time::deltaTime(); // as the player counts it: held at the end of a clip that stops
            if (!playing->isLooping()) {
                // Clamping at each step, not just when sampling, matters for the swap: time run up
                // past the end would otherwise start the new clip too far along.
                time = Mathf::Clamp(time, 0.0f, playing->length());
            }
            playing->SampleAnimation(sampled, time);
            ExpectSamePose(animated, sampled, "at frame " + std::to_string(frame));
        }
    }
}

TEST_F(AnimationPoseTests, ABoneDrivenOnXPastNinetyDegreesKeepsItsOtherAxes) {
    struct Case {
        std::string name;
        std::function<void(Transform&)> pose; // how the model's builder turned the leg
    };
    const std::vector<Case> cases = {
        {"turned by Euler angles",
         [](Transform& t) {
             t.SetLocalEulerAngles({0, 30, 10});
         }},
        {"turned by a rotation", [](Transform& t) { t.SetLocalRotation(Quaternion::Euler(0, 30, 10)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationClip* swing = Clip("swing" + c.name, 1.0f, WrapMode::Once);
        // The line runs from 80 to 100 degrees over one second, so it crosses 90 halfway through.
        swing->SetCurve("Body/Leg", "localEulerAngles.x", AnimationCurve::Linear(0, 80, 1, 100));
        GameObject* model = Model("Deer");
        Transform* leg = model->transform()->Find("Body/Leg");
        // Posed before the Animator is added, so that the first animated frame already finds the
        // other two axes set.
        c.pose(*leg);
        Animate(model, Playing("swinging" + c.name, swing));
        // Each quarter second adds 5 degrees, and the last step lands on the clip's end, where
        // Once holds 100.
        for (float x : {85.0f, 90.0f, 95.0f, 100.0f}) {
            Run(0.25f);
            SCOPED_TRACE(x);
            // One rotation can be described by several sets of Euler angles. Reading the angles as
            // they were set shows that y and z were kept, where angles worked out from the
            // rotation could come out differently beyond 90.
            EXPECT_NEAR(leg->localEulerAnglesAsSet().x, x, 1e-3f);
            EXPECT_NEAR(leg->localEulerAnglesAsSet().y, 30.0f, 1e-3f);
            EXPECT_NEAR(leg->localEulerAnglesAsSet().z, 10.0f, 1e-3f);
            EXPECT_TRUE(leg->localRotation() == Quaternion::Euler(x, 30, 10));
        }
    }
}

TEST_F(AnimationPoseTests, ABoneTurnedByCodeBetweenTwoAnimatedFramesKeepsWhatTheClipLeavesAlone) {
    struct Case {
        std::string name;
        std::function<void(Transform&)> turn;
    };
    const std::vector<Case> cases = {
        {"by a rotation", [](Transform& t) { t.SetLocalRotation(Quaternion::Euler(0, 45, 0)); }},
        {"by Euler angles",
         [](Transform& t) {
             t.SetLocalEulerAngles({70, 45, 0});
         }},
        {"by a turn on its own axes", [](Transform& t) { t.Rotate(0, 45, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationClip* nod = Clip("nod" + c.name, 1.0f, WrapMode::Once);
        // The constant 20 makes the animator want the same x every frame, which is just when it
        // might wrongly skip a write.
        nod->SetCurve("Body/Leg", "localEulerAngles.x", AnimationCurve::Constant(0, 1, 20.0f));
        GameObject* model = Model("Deer");
        Transform* leg = model->transform()->Find("Body/Leg");
        Animate(model, Playing("nodding" + c.name, nod));
        // The second frame repeats the first one's values, so the animator is already in its
        // steady state when code turns the bone.
        Frames(2, kFrame);
        ASSERT_TRUE(leg->localRotation() == Quaternion::Euler(20, 0, 0));
        c.turn(*leg);
        // Read after the turn and before the next frame. Turning about the bone's own axes starts
        // from an x of 20, so y and z need not come out as 45 and 0 and cannot be written down in
        // advance.
        Vector3 turned = leg->localEulerAngles();
        Frames(1, kFrame);
        // The driven x returns to 20, even from the 70 that one case sets, while y and z stay as
        // the code left them.
        EXPECT_TRUE(leg->localRotation() == Quaternion::Euler(20, turned.y, turned.z));
        Quaternion animated = leg->localRotation();
        Frames(1, kFrame); // the next frame writes the same angles again
        // Exact equality shows that reading the free axes back does not make them drift from frame
        // to frame.
        EXPECT_TRUE(SameBits(leg->localRotation(), animated));
    }
}

TEST_F(AnimationPoseTests, AControllerChangingStateMovesTheBonesToTheNewClip) {
    AnimationClip* idle = Clip("idle", 1.0f);
    idle->SetCurve("Body/Tail", "localEulerAngles.y", AnimationCurve::Constant(0, 1, 10.0f));
    idle->SetCurve("Body", "localPosition.y", AnimationCurve::Constant(0, 1, 1.0f));
    AnimationClip* run = Clip("run", 1.0f);
    run->SetCurve("Body/Tail", "localEulerAngles.y", AnimationCurve::Linear(0, 30, 1, 60));
    run->SetCurve("Body", "localPosition.y", AnimationCurve::Constant(0, 1, 1.5f));
    auto* c = Resources::Add("gaits", std::make_unique<AnimatorController>());
    c->AddState("Idle", idle);
    c->AddState("Run", run);
    GameObject* model = Model("Deer");
    Transform* tail = model->transform()->Find("Body/Tail");
    Transform* body = model->transform()->Find("Body");
    Animator* animator = Animate(model, c);
    // No state has been chosen yet, so the controller is in Idle, the first one added.
    Run(0.5f);
    EXPECT_NEAR(tail->localEulerAngles().y, 10.0f, 1e-3f);
    // The version changes when the body is moved, so an equal number later means that the repeated
    // values caused no change.
    unsigned long long still = body->version();
    Run(0.25f);
    EXPECT_EQ(body->version(), still); // the same values again move nothing
    // The last argument is a share of the clip's length; 0.5 of one second puts the tail halfway
    // from 30 to 60, at 45.
    animator->Play("Run", 0, 0.5f);
    // A frame of no time applies the new state without moving on from the requested point.
    Frames(1, 0.0f);
    EXPECT_NEAR(tail->localEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(body->localPosition().y, 1.5f, 1e-6f);
    EXPECT_NE(body->version(), still);
    animator->Play("Idle", 0, 0.0f);
    // Idle's constants equal what it wrote before Run took over. The bones must be written again
    // all the same, so whatever the animator remembers of Idle may not suppress these writes.
    Frames(1, 0.0f);
    EXPECT_NEAR(tail->localEulerAngles().y, 10.0f, 1e-3f);
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-6f);
}
