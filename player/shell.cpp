/*
 * The first contact moves the casing to its new layer, and a clip still playing is left to finish,
 * so quick bounces do not cut the sound short.
 */
#include "player/shell.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void shell::Start() {
    Destroy(gameObject(), waitTime);
}

void shell::OnCollisionEnter(const engine::Collision& /*collision*/) {
    if (gameObject()->layer() != desiredmask) {
        gameObject()->SetLayer(desiredmask);
    }
    engine::AudioSource* source = myAudioSource.get();
    // An empty list would leave no valid index to draw.
    if (source == nullptr || source->isPlaying() || shellsounds.empty()) {
        return;
    }
    source->clip = shellsounds.at(
        static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(shellsounds.size()))));
    source->Play();
}
