#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

// A casing's sound: each contact plays one of its clips at random through the shared other-effects
// player, once the casing has its sound source.
class BulletShellHandler : public engine::Behaviour {
public:
    // The casing's own sound source, taken from its object when the component is validated.
    engine::Ref<engine::AudioSource> myAudioSource;
    std::vector<engine::Ref<engine::AudioClip>> Sounds;

    // The editor's validation step: takes the source on the same object.
    void OnValidate();

    void OnCollisionEnter(const engine::Collision& collision) override;
};
