/*
 * Answers a collision with a clip picked from `Sounds`; `myAudioSource` is only a gate, as the
 * sound itself goes out through the shared manager.
 */
#include "player/BulletShellHandler.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "framework/AudioManager.h"

void BulletShellHandler::OnValidate() {
    myAudioSource = GetComponent<engine::AudioSource>();
}

void BulletShellHandler::OnCollisionEnter(const engine::Collision& collision) {
    (void)collision;
    if (!myAudioSource || Sounds.empty()) {
        return;
    }
    // With three clips the valid indexes are 0 to 2; `at` throws on anything beyond.
    int pick = engine::Random::Range(0, static_cast<int>(Sounds.size()));
    if (KorvelScripts::AudioManager* audio = KorvelScripts::AudioManager::Instance()) {
        audio->PlaySfxOtherOneShot(Sounds.at(static_cast<std::size_t>(pick)).get(), 1.0f);
    }
}
