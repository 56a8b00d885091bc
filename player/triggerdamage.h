#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
} // namespace engine

// A volume that hurts what stays in it, damage per second, with particles (blood on flesh) and a looping
// sound while it does.
class triggerdamage : public engine::Behaviour {
public:
    float damage = 5.0f;
    engine::Ref<engine::Transform> particles;
    engine::Ref<engine::Transform> bloodparticles;
    engine::Ref<engine::AudioClip> impactsound;
    engine::Ref<engine::AudioSource> myAudioSource;
    // Whether the volume hurts at all (set by designers).
    bool setOn = false;

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void SwitchOff();
    static void Emit(engine::Transform* holder, float rate);
};
