#include "player/ImpactAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision.h"

#include <utility>

namespace {
// Contacts slower than this make no sound.
constexpr float kAudibleSpeed = 2.0f;
} // namespace

void ImpactAudio::Awake() {
    myaudio = GetComponent<engine::AudioSource>();
}

void ImpactAudio::OnCollisionEnter(const engine::Collision& collision) {
    engine::AudioSource* source = myaudio.get();
    if (collision.relativeVelocity().magnitude() <= kAudibleSpeed || source == nullptr ||
        source->isPlaying()) {
        return;
    }
    // The first place holds the clip played last, which is never drawn.
    int n = engine::Random::Range(1, static_cast<int>(impactSounds.size()));
    auto index = static_cast<std::size_t>(n);
    source->clip = impactSounds.at(index);
    source->pitch = 0.9f + 0.1f * engine::Random::value();
    source->Play();
    std::swap(impactSounds.at(index), impactSounds.at(0));
}
