/*
 * Runs the shared wake and first-frame steps for one gun, claiming `Instance` before the shared
 * start clears both effect templates; a sound needs both source and clip.
 */
#include "player/BackupGun.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

engine::Ref<BackupGun> BackupGun::Instance;
float BackupGun::MouseSensitiveZoom = 0.5f;

void BackupGun::Awake() {
    WakeCommon();
}

void BackupGun::Start() {
    Guarded("first frame", [this] { Instance = this; });
    StartAlternative(false);
}

void BackupGun::PlaySound(const engine::Ref<engine::AudioClip>& clip) {
    if (engine::AudioSource* source = myAudiosource.get(); source != nullptr && clip) {
        source->PlayOneShot(clip);
    }
}
