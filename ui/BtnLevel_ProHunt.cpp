/*
 * Runs one animal's button: it works out whether the animal is open, draws its stars and border
 * from the passed count, and on a click makes its level set the selected one. Start, FncUnlock and
 * FncSelect each call Initialize first, so the list may use the button before its first frame. The
 * lock state is worked out once, in Start, and a later change has to come through FncUnlock.
 */
#include "ui/BtnLevel_ProHunt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/WeakCall.h"
#include "ui/ButtonSound.h"
#include "ui/UiProHuntLevelsHandler.h"

#include <string>

namespace KorvelScripts {
namespace {

void SetActive(const engine::Ref<engine::Image>& image, bool on) {
    if (image) {
        image->gameObject()->SetActive(on);
    }
}

} // namespace

void BtnLevel_ProHunt::Initialize() {
    if (isInitialized) {
        return;
    }
    // Initialize is called from several places, and this flag keeps the click listener from being
    // added twice, which would run PerformAction twice per click.
    isInitialized = true;
    if (!sUiProHuntLevelsHandler) {
        sUiProHuntLevelsHandler = GetComponentInParent<UiProHuntLevelsHandler>(true);
    }
    if (!myButton) {
        myButton = gameObject()->GetComponent<engine::Button>();
    }
    if (!myImage) {
        myImage = gameObject()->GetComponent<engine::Image>();
    }
    mySibilingIndex = levelId;
    if (levelId == 0 && myButton) {
        myButton->SetInteractable(true);
    }
    if (myButton) {
        myButton->onClick().AddListener(WeakCall(this, &BtnLevel_ProHunt::PerformAction));
    }
}

void BtnLevel_ProHunt::Start() {
    Initialize();
    // The first sibling is open without any condition. Another one needs the previous set
    // complete: with five levels there, 5 passed opens it and 4 does not. Without a previous set
    // it stays locked.
    bool unlocked = transform()->GetSiblingIndex() == 0;
    if (!unlocked && previousSoLevels) {
        unlocked = previousSoLevels->levelsPassed >= static_cast<int>(previousSoLevels->SoLevels.size());
    }
    FncUnlock(unlocked);
}

void BtnLevel_ProHunt::FncUnlock(bool isUnlocked) {
    Initialize();
    if (myButton) {
        myButton->SetInteractable(isUnlocked);
    }
    SetActive(sttImages.imgLocked, !isUnlocked);
    SetActive(sttImages.imgUnlocked, isUnlocked);
    const int passed = mySoLevels ? mySoLevels->levelsPassed : 0;
    for (const engine::Ref<engine::Image>& border : starsBorders) {
        SetActive(border, false);
    }
    // An empty list has no border to clamp to: last would be -1. With four borders, a passed count
    // of 2 shows border 2, and 5 shows border 3.
    if (!starsBorders.empty()) {
        int border = passed;
        const int last = static_cast<int>(starsBorders.size()) - 1;
        if (border < 0 || border > last) {
            // A saved passed count outside the set: show the nearest border, keep the saved value.
            engine::Log::Warningf("BtnLevel_ProHunt: {} levels passed is outside 0..{}; showing {}", passed,
                                  last, border < 0 ? 0 : last);
            border = border < 0 ? 0 : last;
        }
        SetActive(starsBorders[static_cast<std::size_t>(border)], true);
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // A passed count of 2 lights stars 0 and 1.
        SetActive(stars[i], static_cast<int>(i) < passed);
    }
    if (txtLevelId) {
        // A locked animal shows an empty label instead of its number.
        txtLevelId->SetText(isUnlocked ? std::to_string(mySibilingIndex + 1) : std::string());
    }
}

void BtnLevel_ProHunt::FncSelect(bool isSelected) {
    Initialize();
    SetActive(sttImages.imgSelected, isSelected);
    SetActive(sttImages.imgUnlocked, !isSelected);
}

void BtnLevel_ProHunt::PerformAction() {
    if (!myButton || !myButton->interactable() || !mySoLevels) {
        return;
    }
    PlayButtonSound();
    if (SO_MainManager* state = SO_MainManager::Instance()) {
        state->SelectedSoLevels = mySoLevels;
    }
    // Level indices start at 0, so the passed count is also the index of the next level: after 3
    // passed levels, index 3 is the fourth.
    mySoLevels->SetSelectedLevelIndex(mySoLevels->levelsPassed);
    if (isDebuggable) {
        engine::Log::Infof("BtnLevel_ProHunt: {} level {}", mySoLevels->Name, mySoLevels->selectedLevelIndex);
    }
    if (UiProHuntLevelsHandler* list = sUiProHuntLevelsHandler.get()) {
        list->SetSoLevels(mySoLevels.get());
        list->SelectLevelBtn(mySibilingIndex);
        list->FncShowContinueButton(true);
    }
}

} // namespace KorvelScripts
