#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

// A hit sound whose pitch follows the time scale (never below 0.5), so it slows with the bullet camera.
class AS_SoundOnHit : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audiosource;
    std::vector<engine::Ref<engine::AudioClip>> Sounds;

    void Start() override;
    void Update() override;
};
