/*
 * Matches a name against the two stored hashes, treating both being zero as no state at all.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include "engine/animation/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (fullPathHash == 0 && shortNameHash == 0) {
        return false;
    }
    int hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

} // namespace engine
