/*
 * Moves a clip into shared ownership, so copied records keep it alive together.
 */
#include "player/AnimationData.h"

void AnimationData::SetOwnedClip(std::unique_ptr<engine::AnimationClip> copy) {
    ownedClip_ = std::move(copy);
    clip = ownedClip_.get();
}
