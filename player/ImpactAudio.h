#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

// Impact sounds of a falling object: a random clip on each hard enough contact, never the same one twice
// in a row. It needs at least two clips.
class ImpactAudio : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> myaudio;
    std::vector<engine::Ref<engine::AudioClip>> impactSounds;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
