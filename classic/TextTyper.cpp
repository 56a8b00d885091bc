/*
 * Runs the briefing from typed text to the start of the hunt. Start holds the gun back, Messenger
 * launches the typing coroutine, and Update shows the button when the label matches the message.
 * DeActive then releases the gun and controls and raises the static flags that MaterialScript and
 * Timer poll.
 */
#include "classic/TextTyper.h"

#include "classic/CutSceneManager.h"
#include "classic/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "player/Gun.h"

namespace classic {

namespace {

// The message is taken by value, so the coroutine keeps its own copy across its waits. Letters are
// appended to the label, and 40 letters at 0.05 take 2 seconds plus 40 frames.
engine::Routine TypeText(TextTyper* typer, std::string message) {
    for (char letter : message) {
        if (typer->textComp) {
            typer->textComp->SetText(typer->textComp->text() + letter);
        }
        co_await engine::NextFrame();
        co_await engine::Wait(typer->letterPause);
    }
}

} // namespace

TextTyper::TextTyper() {
    // Registered by name so that the message "DeActive" reaches the method.
    RegisterMessage("DeActive", &TextTyper::DeActive);
}

void TextTyper::Start() {
    levelManager = GetComponent<LevelManager>();
    if (levelManager && levelManager->finalSniper) {
        activeGun = levelManager->finalSniper->GetComponentInChildren<Gun>(true);
        if (activeGun) {
            activeGun->SetEnabled(false);
        }
    }
    // Static, so a value from an earlier mission would otherwise still be set.
    chkTrue = false;
}

void TextTyper::Messenger(const std::string& text) {
    message = text;
    once = true;
    StartCoroutine(TypeText(this, message));
    if (Instructions) {
        Instructions->SetActive(true);
    }
}

void TextTyper::Update() {
    // The label must match exactly, so text already in it would keep the button from appearing.
    // Clearing once makes this happen a single time per message.
    if (textComp && textComp->text() == message && once) {
        if (button) {
            button->SetActive(true);
        }
        once = false;
    }
}

void TextTyper::DeActive() {
    if (levelManager && levelManager->cutscene) {
        levelManager->cutscene->Set_Active(levelManager->animalType, false);
    }
    if (levelManager && levelManager->finalSniper) {
        levelManager->finalSniper->SetActive(true);
    }
    if (TouchControls) {
        TouchControls->SetActive(true);
    }
    if (activeGun) {
        activeGun->SetEnabled(true);
    }
    // From here MaterialScript applies the normal skins, and levelsActivated lets Timer count.
    chkTrue = true;
    LevelManager::levelsActivated = true;
    // The classic hunt is played from here on: the rig moves, looks and fires.
    if (auto* state = KorvelScripts::SO_MainManager::Instance()) {
        state->TempData.IsLevelPlaying = true;
    }
    if (Dimg) {
        if (auto* raycaster = Dimg->GetComponentInParent<engine::GraphicRaycaster>()) {
            raycaster->SetEnabled(false);
        }
    }
    if (Instructions) {
        Instructions->SetActive(false);
    }
}

} // namespace classic
