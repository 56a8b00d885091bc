#pragma once

namespace engine {

// The limbs an animator's inverse-kinematics pass can pin to a position and rotation.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

} // namespace engine
