/*
 * Looks up the audio manager and the sound set afresh on each call, so callers keep no audio
 * reference and a missing one just means silence.
 */
#include "ui/ButtonSound.h"

#include "engine/audio/AudioClip.h"
#include "framework/AudioManager.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Sounds.h"

namespace KorvelScripts {

void PlayButtonSound() {
    AudioManager* audio = AudioManager::Instance();
    SO_MainManager* state = SO_MainManager::Instance();
    if (audio == nullptr || state == nullptr || !state->SOs.Sounds) {
        return;
    }
    audio->PlaySfxUiOneShot(state->SOs.Sounds->DefaultButtonSfx.get());
}

} // namespace KorvelScripts
