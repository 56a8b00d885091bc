#pragma once

#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <vector>

namespace engine {

// Where particles live once emitted.
enum class ParticleSystemSimulationSpace {
    Local, // they move with the object
    World, // they stay where they were emitted
};

// What Stop does with the particles already alive.
enum class ParticleSystemStopBehavior {
    StopEmittingAndClear, // remove them at once
    StopEmitting,         // let them live out their lifetime
};

// One live particle.
struct Particle {
    Vector3 position; // in the simulation space
    Vector3 velocity; // units per second, in the simulation space
    Color color;      // start colour
    float size = 1;   // width and height of its billboard
    float age = 0;    // seconds since it was emitted
    float lifetime = 1;
};

// Emits particles from a cone along the object's forward axis and draws them as camera-facing
// billboards. It simulates in game time (scaled) each frame, after LateUpdate.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem();

    // Starts emitting (and restarts the duration when it had stopped).
    void Play();
    // Stops emitting; by default the live particles fade out over their lifetime.
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now (also while stopped), up to maxParticles.
    void Emit(int count);
    // Advances the system by `deltaTime` seconds (the renderer calls it each frame).
    void Simulate(float deltaTime);

    // True from Play until it stopped and its last particle died (or Stop).
    bool isPlaying() const { return playing_; }
    // True while new particles come out.
    bool isEmitting() const { return emitting_; }
    // True when it neither plays nor has particles.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Number of live particles.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The live particles.
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Length of one emission cycle in seconds.
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.01f ? seconds : 0.01f; }
    // Whether a cycle starts again when one ends.
    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }
    // Whether it starts playing when enabled for the first time.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    // Particles emitted per second while emitting.
    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond) { emissionRate_ = perSecond > 0 ? perSecond : 0; }
    // Colour, size, speed and lifetime a particle starts with.
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    float startSize() const { return startSize_; }
    void SetStartSize(float size) { startSize_ = size; }
    float startSpeed() const { return startSpeed_; }
    void SetStartSpeed(float speed) { startSpeed_ = speed; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds > 0.001f ? seconds : 0.001f; }
    // Share of world gravity (-9.81 on Y) pulling the particles.
    float gravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
    // Most particles alive at once.
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count) { maxParticles_ = count > 0 ? count : 0; }
    // Half-angle in degrees of the emission cone, and the radius of its base disc.
    float shapeAngle() const { return shapeAngle_; }
    void SetShapeAngle(float degrees) { shapeAngle_ = degrees; }
    float shapeRadius() const { return shapeRadius_; }
    void SetShapeRadius(float radius) { shapeRadius_ = radius; }
    // Whether particles follow the object.
    ParticleSystemSimulationSpace simulationSpace() const { return space_; }
    void SetSimulationSpace(ParticleSystemSimulationSpace space) { space_ = space; }
    // The material of the billboards (null: the engine's soft round particle).
    Material* sharedMaterial() const { return material_.get(); }
    void SetSharedMaterial(Material* material) { material_ = material; }

    // Joins and leaves the renderer's lists as the component is enabled and disabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    float NextRandom();
    void EmitOne();

    std::vector<Particle> particles_;
    Ref<Material> material_;
    Color startColor_ = Color::white;
    float duration_ = 5.0f;
    float emissionRate_ = 10.0f;
    float startSize_ = 1.0f;
    float startSpeed_ = 5.0f;
    float startLifetime_ = 5.0f;
    float gravityModifier_ = 0.0f;
    float shapeAngle_ = 25.0f;
    float shapeRadius_ = 1.0f;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    int maxParticles_ = 1000;
    std::uint32_t random_;
    ParticleSystemSimulationSpace space_ = ParticleSystemSimulationSpace::Local;
    bool loop_ = true;
    bool playOnAwake_ = true;
    bool playing_ = false;
    bool emitting_ = false;
    bool woken_ = false;
};

} // namespace engine
