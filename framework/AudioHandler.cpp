/*
 * Prepares an ambient source and plays it at once or through routines. Start calls GetData first,
 * which settles the source, the clip and the map's values that playing relies on. The repeating
 * routines wait once, act, then queue a fresh run of themselves.
 */
#include "framework/AudioHandler.h"

#include "engine/assets/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/RoutineRunner.h"
#include "framework/AudioManager.h"
#include "framework/SO_Level.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"

#include <exception>

namespace KorvelScripts {

// Without autoPlayFromStart this ends early, so the periodic volume and pitch changes are not
// started either.
void AudioHandler::Start() {
    GetData();
    if (!autoPlayFromStart) {
        return;
    }
    if (playDelay > 0.0f) {
        engine::RoutineRunner::Run(DelayedPlay(), engine::Segment::Update, gameObject());
    } else {
        PlayAudio();
    }
    if (changeAudioQualityPeriodically) {
        engine::RoutineRunner::Run(ChangeQualityPeriodically(), engine::Segment::Update, gameObject());
    }
}

// The source is found before the clip, because an unset clip is taken from the source. With loop
// set and a playDelay of 2 the source itself stays unlooped.
void AudioHandler::GetData() {
    if (!myAudioSource) {
        myAudioSource = GetComponent<engine::AudioSource>();
    }
    if (!myAudioClip && myAudioSource) {
        myAudioClip = myAudioSource->clip;
    }
    GetTargetASProperties();
    if (myAudioSource) {
        // A delayed sound is repeated by its routine, not by the source.
        myAudioSource->loop = loop && playDelay <= 0.0f;
    }
}

void AudioHandler::GetTargetASProperties() {
    engine::Prefab sound;
    try {
        SO_MainManager* mainManager = SO_MainManager::Instance();
        if (mainManager == nullptr) {
            return;
        }
        const SO_MapSettings& map = *mainManager->SelectedSoLevel()->SoMapSettings;
        if (isRiverSfx && map.PlayRiverSfx) {
            sound = map.GoRiverSfx;
        } else if (!isRiverSfx && map.PlayMainSfx) {
            sound = map.GoMainSfx;
        }
    } catch (const std::exception& error) {
        engine::Log::Warningf("AudioHandler '{}' needs a selected level with map settings: {}", name(),
                              error.what());
        return;
    }
    // An empty name means no sound was picked, as when the map's flag is off; the own source then
    // keeps its values.
    if (sound.name().empty()) {
        return;
    }
    if (!targetAudioSource) {
        // The map names its sound object as a template: an inactive copy under this handler holds
        // the source to read without playing it.
        engine::GameObject* holder =
            engine::GameObject::Create(sound.name() + " (sound template)", transform());
        // The holder is switched off before the copy is made under it, so the copy starts out
        // inactive in the hierarchy.
        holder->SetActive(false);
        if (engine::GameObject* copy = Instantiate(sound, holder->transform())) {
            targetAudioSource = copy->GetComponentInChildren<engine::AudioSource>(true);
        }
    }
    engine::AudioSource* target = targetAudioSource.get();
    engine::AudioSource* own = myAudioSource.get();
    if (target == nullptr || own == nullptr) {
        return;
    }
    own->clip = target->clip;
    own->volume = target->volume;
    own->pitch = target->pitch;
}

// A one-shot sounds on AudioManager's source, so volume and pitch set on the own source do not
// shape it.
void AudioHandler::PlayAudio() {
    if (isOneShot) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySfxOneShot(myAudioClip.get());
        }
    } else if (engine::AudioSource* own = myAudioSource.get()) {
        own->Play();
    }
}

void AudioHandler::ChangeASProperties() {
    if (engine::AudioSource* own = myAudioSource.get()) {
        own->volume = volumeRange.RandomValue();
        own->pitch = pitchRange.RandomValue();
    }
}

// With loop set and a playDelay of 3, plays start about 3, 6 and 9 seconds in, whatever the clip's
// length. New volume and pitch are drawn after a play, ready for the next; clearing loop ends the
// chain after the following play.
engine::Routine AudioHandler::DelayedPlay() {
    co_await engine::Wait(playDelay);
    PlayAudio();
    if (loop) {
        if (useRandomQualitiesForReplay) {
            ChangeASProperties();
        }
        engine::RoutineRunner::Run(DelayedPlay(), engine::Segment::Update, gameObject());
    }
}

// The wait is drawn anew each round. The flag that started this is not read again, so clearing it
// later does not stop the changes.
engine::Routine AudioHandler::ChangeQualityPeriodically() {
    co_await engine::Wait(qualityChangeDelay.RandomValue());
    ChangeASProperties();
    engine::RoutineRunner::Run(ChangeQualityPeriodically(), engine::Segment::Update, gameObject());
}

} // namespace KorvelScripts
