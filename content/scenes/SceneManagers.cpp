/*
 * Creates the progress manager and the shared audio object for a scene, each from a state that may
 * be null. The progress side loads the save when that has not happened yet and then applies the
 * selected level's index again, so it has to run before code that builds from that level. The
 * audio side works without a state too, leaving its sources off the mixer groups.
 */
#include "content/scenes/SceneManagers.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/AudioManager.h"
#include "framework/MainManager.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Sounds.h"

namespace hunt::content::scenes {

using engine::GameObject;
using KorvelScripts::SO_MainManager;

void BuildMainManager(SO_MainManager* state) {
    GameObject* go = GameObject::Create("MainManager");
    auto* manager = go->AddComponent<KorvelScripts::MainManager>();
    // The manager object exists by now in every case; a null state or data already loaded skips
    // the rest, so progress is not read a second time.
    if (state == nullptr || state->isDataLoaded()) {
        return;
    }
    manager->SoMainManager = state;
    manager->FirstGameRun();
    state->FncLoadData();
    // Looked up after the load, so that the selection and its index come from the saved data.
    if (KorvelScripts::SO_Levels* selected = state->SelectedSoLevels.get()) {
        selected->SetSelectedLevelIndex(selected->CheckedSelectedLevelIndex()); // the loaded index's mission
    }
}

void BuildAudioManager(SO_MainManager* state) {
    GameObject* go = GameObject::Create("AudioManager");
    auto* effects = go->AddComponent<engine::AudioSource>();
    auto* manager = go->AddComponent<KorvelScripts::AudioManager>();
    auto* ui = GameObject::Create("UiSfx", go->transform())->AddComponent<engine::AudioSource>();
    auto* other = GameObject::Create("OtherSfx", go->transform())->AddComponent<engine::AudioSource>();
    KorvelScripts::SO_Sounds* sounds = state != nullptr ? state->SOs.Sounds.get() : nullptr;
    // Done whether or not there are sound settings, so that none of the three sources plays by
    // itself when the scene starts.
    for (engine::AudioSource* source : {effects, ui, other}) {
        source->playOnAwake = false;
    }
    if (sounds != nullptr) {
        effects->outputAudioMixerGroup = sounds->SfxOutputAudioMixerGroup;
        ui->outputAudioMixerGroup = sounds->UiSfxMixer;
        other->outputAudioMixerGroup = sounds->OtherSfxMixer;
    }
    manager->myAudioSource = effects;
    manager->asUiSfx = ui;
    manager->asOtherSfx = other;
}
} // namespace hunt::content::scenes
