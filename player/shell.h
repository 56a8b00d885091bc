#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

// An ejected casing: it removes itself after `waitTime` and clinks on contact.
class shell : public engine::Behaviour {
public:
    float waitTime = 2.0f;
    engine::Ref<engine::AudioSource> myAudioSource;
    std::vector<engine::Ref<engine::AudioClip>> shellsounds;
    // The layer the casing takes on contact.
    int desiredmask = 0;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
