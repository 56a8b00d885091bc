/*
 * Builds the gazelle's variant before the base class is constructed, then, after the base Start
 * has run, sets the walk clip's speed if component and clip exist.
 */
#include "ai/GazelleMovement.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"

namespace {
AnimalMovement::Variant Design() {
    AnimalMovement::Variant v;
    v.runClipSpeed = 2.0f;
    v.animationIsSetting = true;
    return v;
}
} // namespace

GazelleMovement::GazelleMovement() : AnimalMovement(Design()) {}

void GazelleMovement::Start() {
    AnimalMovement::Start();
    if (anim) {
        if (engine::AnimationState* walk = (*anim)[walkPose]) {
            walk->SetSpeed(3.0f);
        }
    }
}
