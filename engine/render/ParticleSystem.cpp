/*
 * Simulates one emitter's particles. Simulate ages and moves the live ones, drops the expired,
 * then emits new ones from a running fractional count and wraps or ends the cycle. Play and Stop
 * mainly set the state that Simulate reads, while Emit adds particles directly, whatever that
 * state is.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

// The final | 1u keeps the seed nonzero, since xorshift would stay at zero forever.
ParticleSystem::ParticleSystem() : random_(static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u | 1u) {}

void ParticleSystem::Play() {
    if (!emitting_) {
        time_ = 0.0f;
        emitDebt_ = 0.0f;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    emitting_ = false;
    playing_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles_; ++i) {
        EmitOne();
    }
}

float ParticleSystem::NextRandom() {
    // xorshift32: each system has its own stream, so effects never disturb the game's random numbers.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

void ParticleSystem::EmitOne() {
    // A point on the cone's base disc and a direction leaning out by up to the cone's angle.
    float turn = NextRandom() * 2.0f * Mathf::PI;
    // The square root spreads points evenly over the disc; a plain random radius would crowd them
    // at the centre.
    float reach = Mathf::Sqrt(NextRandom());
    Vector3 across{Mathf::Cos(turn) * reach, Mathf::Sin(turn) * reach, 0.0f};
    float lean = Mathf::Tan(std::clamp(shapeAngle_, 0.0f, 89.0f) * Mathf::Deg2Rad);
    Vector3 localPos = across * shapeRadius_;
    // Points farther out lean more: at 45 degrees the tangent is 1, so a rim point leaves at 45
    // degrees and the centre goes straight ahead.
    Vector3 localDir = (Vector3::forward + across * lean).normalized();

    Particle p;
    p.color = startColor_;
    p.size = startSize_;
    p.lifetime = startLifetime_;
    if (space_ == ParticleSystemSimulationSpace::World) {
        Transform* t = transform();
        p.position = t->TransformPoint(localPos);
        p.velocity = t->TransformDirection(localDir) * startSpeed_;
    } else {
        p.position = localPos;
        p.velocity = localDir * startSpeed_;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) {
        return;
    }
    Vector3 gravity{0.0f, -9.81f * gravityModifier_, 0.0f};
    if (space_ == ParticleSystemSimulationSpace::Local) {
        // Local particles keep their velocity in the object's axes, so world down is turned into
        // those axes.
        gravity = transform()->InverseTransformDirection(gravity);
    }
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float step = deltaTime;
        // The last step of a one-shot cycle counts only up to its end: duration 5, time 4.9 and
        // step 0.2 emit for 0.1 seconds.
        if (!loop_ && time_ + step > duration_) {
            step = std::max(0.0f, duration_ - time_);
        }
        time_ += deltaTime;
        emitDebt_ += emissionRate_ * step;
        // Whole particles are emitted and the fraction carries over: rate 10 at 0.016 s adds 0.16
        // a frame, so the seventh frame reaches 1.12, emits one and keeps 0.12.
        int count = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(count);
        Emit(count);
        if (time_ >= duration_) {
            if (loop_) {
                time_ = std::fmod(time_, duration_);
            } else {
                time_ = duration_;
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::OnEnable() {
    Renderer::Instance().Register(this);
    // Only the first enable can start playback by itself; enabling again keeps the state it had.
    if (!woken_) {
        woken_ = true;
        if (playOnAwake_) {
            Play();
        }
    }
}

void ParticleSystem::OnDisable() {
    if (Renderer* r = Renderer::Existing()) {
        r->Unregister(this);
    }
}

} // namespace engine
