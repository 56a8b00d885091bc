#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"

// The machine-gun rig's turning left and right from the touch axis "Mouse X", with a sideways kick
// that wanders from shot to shot.
class playerrotate : public engine::Behaviour {
public:
    float sensitivityX = 6.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    // The yaw in degrees.
    float rotationX = 0.0f;
    float aimSens = 2.0f;
    float normalSens = 6.0f;
    float offsetX = 0.0f;
    float totalOffsetX = 0.0f;
    float resetSpeed = 1.0f;
    float resetDelay = 0.0f;
    float maxKickback = 0.0f;
    float smoothFactor = 2.0f;
    engine::Quaternion tRotation;
    engine::Quaternion originalRotation;

    void Start() override;
    void Update() override;
};
