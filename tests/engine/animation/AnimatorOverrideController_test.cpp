/*
 * Checks how an override controller swaps the clips of a base animator controller while the base
 * stays as it was. The fixture builds a base with two states that hold placeholder clips and one
 * state without a clip. Tests set overrides by clip, by name, in bulk or from JSON, then ask a
 * real Animator which clip a state plays, or read the override list back. The override refers to
 * its base instead of copying the layers, and animators look clips up through the override, so a
 * change shows without setting the controller again.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "tests/engine/animation/AnimationFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class OverrideTests : public hunt::test::AnimationFixture {
protected:
    // The placeholder clips carry the same names as their states on purpose, so that "State1"
    // could mean either one. Resources takes over the controller, and base merely points to it.
    OverrideTests() {
        placeholder1 = Clip("State1");
        placeholder2 = Clip("State2");
        base = Resources::Add("controller1", std::make_unique<AnimatorController>());
        base->AddParameter("Speed", AnimatorControllerParameterType::Float);
        base->AddState("State1", placeholder1);
        base->AddState("State2", placeholder2);
        // With no original clip to use as a key, this state can be overridden only by its name.
        base->AddState("Empty", nullptr);
    }
    // The clip the animator plays once it has been sent to `state`.
    AnimationClip* PlayedClip(RuntimeAnimatorController* controller, const std::string& state) {
        // Each call makes a new animator, so an earlier Play cannot influence the answer.
        auto* animator = GameObject::Create("Model")->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        animator->Play(state, 0, 0.0f);
        // Play waits for an update; a zero step applies it and leaves the time at 0.
        animator->Update(0.0f);
        auto clips = animator->GetCurrentAnimatorClipInfo(0);
        return clips.empty() ? nullptr : clips[0].clip;
    }

    AnimationClip* placeholder1 = nullptr;
    AnimationClip* placeholder2 = nullptr;
    RuntimeAnimatorController* base = nullptr;
};

} // namespace

TEST_F(OverrideTests, PlaysTheClipItWasGivenForAnOriginalClip) {
    AnimationClip* walk = Clip("walk", 2.0f);
    AnimatorOverrideController overrides(base);
    overrides[placeholder2] = walk;
    EXPECT_EQ(PlayedClip(&overrides, "State2"), walk);
    EXPECT_EQ(PlayedClip(&overrides, "State1"), placeholder1);
    EXPECT_EQ(PlayedClip(base, "State2"), placeholder2) << "the base is unchanged";
    EXPECT_EQ(static_cast<AnimationClip*>(overrides[placeholder2]), walk);
    // Reading through the index falls back to the original clip, whereas GetOverrides lists null
    // for a clip without an override.
    EXPECT_EQ(overrides[placeholder1].get(), placeholder1) << "no override reads as the original";
}

// "State1" names both a clip and a state, and the clip wins. That matters because an override by
// clip reaches every state that plays it, not just the state of that name.
TEST_F(OverrideTests, NamesPickAnOriginalClipFirstThenAState) {
    AnimationClip* run = Clip("run");
    AnimationClip* idle = Clip("idle");
    AnimatorOverrideController overrides(base);
    overrides["State1"] = run; // the placeholder clip called State1
    overrides["Empty"] = idle; // no clip has that name: the state
    EXPECT_EQ(PlayedClip(&overrides, "State1"), run);
    EXPECT_EQ(PlayedClip(&overrides, "Empty"), idle);
    EXPECT_EQ(overrides["Empty"].get(), idle);
    overrides["Nothing"] = run;
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "'Nothing'"), 1);
}

TEST_F(OverrideTests, PerStateOverrideWinsOverPerClipOverride) {
    // Two states now share placeholder1, so an override by clip changes both, and the state name
    // is needed to tell them apart.
    base->AddState("Also1", placeholder1);
    AnimationClip* walk = Clip("walk");
    AnimationClip* limp = Clip("limp");
    AnimatorOverrideController overrides(base);
    overrides[placeholder1] = walk;
    overrides["Also1"] = limp; // Also1's clip is State1 too, but no clip is called Also1
    EXPECT_EQ(PlayedClip(&overrides, "State1"), walk);
    EXPECT_EQ(PlayedClip(&overrides, "Also1"), limp);
    // Null clears the state's own override. The lookup goes from state override to clip override
    // to original clip, so Also1 drops back to walk and not to placeholder1.
    overrides["Also1"] = nullptr;
    EXPECT_EQ(PlayedClip(&overrides, "Also1"), walk);
}

TEST_F(OverrideTests, GetAndApplyOverridesListEveryOriginalClip) {
    AnimationClip* walk = Clip("walk");
    AnimationClip* stranger = Clip("stranger");
    AnimatorOverrideController overrides(base);
    // The count covers the base's original clips whether or not they are overridden; Empty has
    // none, which leaves two.
    EXPECT_EQ(overrides.overridesCount(), 2);
    // The base does not play stranger, so that pair is refused with a warning while the valid pair
    // before it still applies.
    overrides.ApplyOverrides({{placeholder1, walk}, {stranger, walk}});
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "'stranger'"), 1);
    std::vector<std::pair<AnimationClip*, AnimationClip*>> list;
    overrides.GetOverrides(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], std::make_pair(placeholder1, walk));
    // The cast gives the pair its pointer type; a bare nullptr would make a pair of another type.
    EXPECT_EQ(list[1], std::make_pair(placeholder2, static_cast<AnimationClip*>(nullptr)));
    // animationClips() holds the clips that will really play: the override where there is one,
    // otherwise the original.
    EXPECT_EQ(overrides.animationClips(), (std::vector<AnimationClip*>{walk, placeholder2}));
    overrides.ApplyOverrides({{placeholder1, nullptr}});
    EXPECT_EQ(PlayedClip(&overrides, "State1"), placeholder1);
}

TEST_F(OverrideTests, SharesTheBaseParametersAndLayers) {
    AnimatorOverrideController overrides(base);
    // Equal addresses show that the layers belong to the base and are not copied.
    EXPECT_EQ(&overrides.layers(), &base->layers());
    ASSERT_EQ(overrides.parameters().size(), 1u);
    EXPECT_EQ(overrides.parameters()[0].name, "Speed");
    // Without a base, the queries answer with empty, null or zero.
    AnimatorOverrideController orphan;
    EXPECT_TRUE(orphan.layers().empty());
    EXPECT_EQ(orphan.StateClip(0, 0), nullptr);
    EXPECT_EQ(orphan.overridesCount(), 0);
}

TEST_F(OverrideTests, ChangingAnOverrideShowsInAPlayingAnimatorAtOnce) {
    AnimationClip* walk = Clip("walk");
    AnimationClip* run = Clip("run");
    AnimatorOverrideController overrides(base);
    overrides["State1"] = walk;
    auto* animator = GameObject::Create("Model")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(&overrides);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0).at(0).clip, walk);
    // No frame, Play or new SetRuntimeAnimatorController follows this write, so the animator must
    // ask the override for the clip each time and not keep the old one.
    overrides["State1"] = run;
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0).at(0).clip, run);
}

TEST_F(OverrideTests, ChangingTheBaseDropsOverridesOfClipsItDoesNotPlay) {
    AnimationClip* walk = Clip("walk");
    auto* other = Resources::Add("controller2", std::make_unique<AnimatorController>());
    // The new base plays placeholder1 but not placeholder2, so just the first of the two overrides
    // below still has an original clip to replace.
    other->AddState("State1", placeholder1);
    AnimatorOverrideController overrides(base);
    overrides[placeholder1] = walk;
    overrides[placeholder2] = walk;
    overrides.SetRuntimeAnimatorController(other);
    EXPECT_EQ(overrides.runtimeAnimatorController(), other);
    std::vector<std::pair<AnimationClip*, AnimationClip*>> list;
    overrides.GetOverrides(list);
    EXPECT_EQ(list, (std::vector<std::pair<AnimationClip*, AnimationClip*>>{{placeholder1, walk}}));
}

TEST_F(OverrideTests, LoadsFromJsonByNameWithItsBase) {
    Clip("deer_walk");
    // One entry is good; the others name an unknown original and an unknown clip. Each bad entry
    // is logged and left out by itself, so the load still succeeds.
    Resources::AddJson("deer_override", {{"controller", "controller1"},
                                         {"overrides",
                                          {{{"original", "State2"}, {"override", "deer_walk"}},
                                           {{"original", "Nowhere"}, {"override", "deer_walk"}},
                                           {{"original", "State1"}, {"override", "no_such_clip"}}}}});
    auto* overrides = Resources::Load<AnimatorOverrideController>("deer_override");
    ASSERT_NE(overrides, nullptr);
    EXPECT_EQ(overrides->runtimeAnimatorController(), base);
    EXPECT_EQ(PlayedClip(overrides, "State2")->name(), "deer_walk");
    EXPECT_EQ(PlayedClip(overrides, "State1"), placeholder1);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error, "Nowhere"), 1);
    EXPECT_GE(log_.Count(engine::LogLevel::Error, "no_such_clip"), 1);
}
