#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class CharacterController;
class Transform;
} // namespace engine

// The older walking controller on a character controller: walks in world axes from the touch axes
// "Horizontal" and "Vertical", falls under gravity, eases the main camera's height and regenerates
// hit points.
class playercontroller : public engine::Behaviour {
public:
    // Walks from the touch axes; without it the character only falls.
    bool respondstoInput = true;
    // Not read.
    engine::Ref<engine::Transform> reference;
    float maxhitpoints = 1000.0f;
    float hitpoints = 1000.0f;
    // Hit points regained per second while below the maximum.
    float regen = 100.0f;
    // Not read.
    float alpha = 0.0f;
    // Downward acceleration, units per second squared.
    float gravity = 20.0f;
    float speed = 0.0f;
    // Walking speed, units per second.
    float normalspeed = 4.0f;
    float cameranewpositionY = 0.0f;
    engine::Vector3 cameranewposition;
    // The main camera's target local height.
    float cameranextposition = 0.0f;
    // The walking frame: forward, and right taken from it each frame.
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    // Velocity, units per second; its vertical part keeps the fall.
    engine::Vector3 moveDirection;
    engine::Vector3 right;
    // Not read.
    float movespeed = 0.0f;
    // On a ladder: off the ground the velocity holds.
    bool climbladder = false;
    engine::Vector3 addVector;
    engine::Vector3 targetDirection;
    engine::Vector3 targetVelocity;
    engine::Ref<engine::CharacterController> controller;

    // The camera's height closes this fraction of its gap per second.
    static constexpr float kCameraEase = 4.0f;
    // Input directions this short or shorter count as none.
    static constexpr float kDeadLength = 1e-5f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void EaseCamera(float dt);
};
