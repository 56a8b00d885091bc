/*
 * Hashes a parameter's name with the animator's own hash function and reads its name, type and
 * starting values from an asset.
 */
#include "engine/animation/AnimatorControllerParameter.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetReader.h"

namespace engine {

int AnimatorControllerParameter::nameHash() const {
    return Animator::StringToHash(name);
}

void AnimatorControllerParameter::Read(AssetReader& in) {
    in.Field("name", name);
    in.Field("type", type);
    in.Field("defaultFloat", defaultFloat);
    in.Field("defaultInt", defaultInt);
    in.Field("defaultBool", defaultBool);
}

} // namespace engine
