#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"

// The machine-gun rig's vertical look: pitch from the touch axis "Mouse Y", the gun's kick added to
// `rotationY`, and pulling down that uses the kick up again.
class camerarotate : public engine::Behaviour {
public:
    float sensitivityY = 6.0f;
    float minimumY = -70.0f;
    float maximumY = 70.0f;
    // The pitch in degrees.
    float rotationY = 0.0f;
    float aimSens = 2.0f;
    float normalSens = 6.0f;
    float smooth = 0.5f;
    bool stop = false;
    float offsetY = 0.0f;
    float totalOffsetY = 0.0f;
    float resetSpeed = 1.0f;
    float resetDelay = 0.0f;
    float maxKickback = 0.0f;
    float smoothFactor = 2.0f;
    engine::Quaternion tRotation;
    float idleSway = 0.01f;
    engine::Quaternion originalRotation;

    void Start() override;
    void Update() override;
    // The gun's kick: `rotationY` rises by recoil x frame time x 20.
    void dorecoil(float recoil);

    // Wraps an angle once into -360..360, then clamps it to min..max.
    static float ClampAngle(float angle, float min, float max);
};
