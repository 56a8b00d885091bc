#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class AudioClip;
struct RaycastHit;
} // namespace engine

class AS_Bullet;

// The reaction of a collider to a sniper-kit bullet: hit and flow effects, a decay mark and hit sounds.
// RootObject is the hit thing's root (an animal), which the bullet cameras also target.
class AS_BulletHiter : public engine::Behaviour {
public:
    // Effect placed at the hit point, parented to the hit object.
    engine::Prefab ParticleHit;
    // Effect placed at the bullet, parented to the bullet.
    engine::Prefab ParticleFlow;
    float ParticleLifeTime = 5.0f;
    float ParticleParticleFlowLifeTime = 5.0f;
    // The root of the hit thing; its own hierarchy's root when unset.
    engine::Ref<engine::GameObject> RootObject;
    // Decal or decay effect left at the hit point.
    engine::Prefab DecayFX;
    float DecayDuration = 10.0f;
    // Hit sounds.
    std::vector<engine::Ref<engine::AudioClip>> Sounds;

    ~AS_BulletHiter() override;
    // The reaction to a processed hit: the decay mark.
    virtual void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet);
    // A hit sound at `point`.
    void AddAudio(const engine::Vector3& point);

    void Awake() override;
};
