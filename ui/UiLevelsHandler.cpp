/*
 * Builds a list of level buttons or takes the ones from the scene, unlocks them by the set's
 * passed count and keeps one selected. Start works in a fixed order: buttons, unlocking,
 * selection, then a coroutine that centres the selected entry after a short delay. Selection goes
 * through SelectLevelBtn, which writes the index to the shared level set, moves the highlight and
 * refreshes the description. Level ids start at 0 and index both levelBtns and PanelsRT.
 */
#include "ui/UiLevelsHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/MainManager.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "ui/BtnLevel.h"
#include "ui/CanvasGroupSwitch.h"
#include "ui/LevelDescription.h"
#include "ui/UiMainMenu.h"

namespace KorvelScripts {
namespace {

// The duel plays the first four levels of a set; every later level index stands for the fourth.
constexpr int kLastDuelLevel = 3;

} // namespace

SO_Levels* UiLevelsHandler::MySoLevels() {
    // Looked up on first use and then kept in mySoLevels, so a set assigned beforehand wins over
    // the default. Null comes back when neither is there, and callers have to test for it.
    if (!mySoLevels) {
        if (SO_MainManager* state = SO_MainManager::Instance()) {
            mySoLevels = state->SOs.Levels;
        }
    }
    return mySoLevels.get();
}

BtnLevel* UiLevelsHandler::Button(int index) const {
    // An index outside the list gives null, just as an empty slot does, so callers need a single
    // null test.
    if (index < 0 || index >= static_cast<int>(levelBtns.size())) {
        return nullptr;
    }
    return levelBtns[static_cast<std::size_t>(index)].get();
}

void UiLevelsHandler::Start() {
    SO_MainManager* state = SO_MainManager::Instance();
    SO_Levels* set = MySoLevels();
    if (set == nullptr) {
        engine::Log::Warning("UiLevelsHandler: no level set to list");
        return;
    }
    if (instantiateLevelButtons) {
        levelsCount = static_cast<int>(set->SoLevels.size());
        // Sizing both lists first ties index i to level i, even when an instantiation fails and
        // its slot stays empty.
        levelBtns.assign(static_cast<std::size_t>(levelsCount), {});
        PanelsRT.assign(static_cast<std::size_t>(levelsCount), {});
        for (int i = 0; i < levelsCount; ++i) {
            engine::GameObject* go = engine::Object::Instantiate(btnLevelGo, levelButtonsHolder.get());
            if (go == nullptr) {
                continue;
            }
            levelBtns[static_cast<std::size_t>(i)] = go->GetComponent<BtnLevel>();
            PanelsRT[static_cast<std::size_t>(i)] = go->GetComponent<engine::RectTransform>();
        }
    }
    totalUnlockedLevels = set->levelsPassed;
    const bool fromPassed = state != nullptr && state->UseLastPassedLevelForSelection;
    const int start = fromPassed ? set->levelsPassed : set->selectedLevelIndex;
    // A levelsPassed of 10 in a list of 10 would point past the end, so the clamp turns it into 9.
    // With no levels the id is 0.
    selectedLevelId = levelsCount > 0 ? engine::Mathf::Clamp(start, 0, levelsCount - 1) : 0;
    for (int i = 0; i < static_cast<int>(levelBtns.size()); ++i) {
        if (BtnLevel* button = Button(i)) {
            // The comparison is inclusive: with 2 levels passed, buttons 0, 1 and 2 open, the last
            // being the next level to play.
            button->FncUnlock(i <= totalUnlockedLevels);
        }
    }
    SelectLevelBtn(selectedLevelId);
    StartCoroutine(FocusSelected());
    if (state != nullptr && state->SelectedSoLevels.get() == set && state->OpenFromLevelSelection) {
        // The request works once; clearing the flag keeps a later Start from switching these
        // objects again.
        state->OpenFromLevelSelection = false;
        MainManager::FncEnableDisableGos(TargetModeCompletionUiGos);
    }
    FncShowContinueButton(false);
}

engine::Routine UiLevelsHandler::FocusSelected() {
    // The selected id is read after the wait, so a selection made in the meantime is the one that
    // gets centred.
    co_await engine::Wait(kSnapDelay);
    if (!scrollRect || !contentPanel || selectedLevelId >= static_cast<int>(PanelsRT.size())) {
        co_return;
    }
    engine::RectTransform* entry = PanelsRT[static_cast<std::size_t>(selectedLevelId)].get();
    engine::RectTransform* viewport = scrollRect->viewport();
    if (entry == nullptr || viewport == nullptr) {
        co_return;
    }
    const engine::Rect view = viewport->rect();
    const engine::Vector2 at = entry->anchoredPosition();
    // Puts the entry in the middle of the viewport, for positions measured from the content's
    // top-left corner with y negative downwards. A viewport of 800 by 600 and an entry at (1000,
    // -300) give (400 - 1000, -300 + 300) = (-600, 0).
    contentPanel->SetAnchoredPosition({view.width * 0.5f - at.x, -view.height * 0.5f - at.y});
}

void UiLevelsHandler::SelectLevelBtn(int levelId) {
    SO_Levels* set = MySoLevels();
    if (set == nullptr) {
        return;
    }
    // Limiting the id before it is stored makes the set, the highlight and the description agree:
    // in the duel, choosing 7 selects 3 everywhere.
    if (UiMainMenu::IsMultiplayer() && levelId > kLastDuelLevel) {
        levelId = kLastDuelLevel;
    }
    set->SetSelectedLevelIndex(levelId);
    // The old button has to be cleared before selectedLevelId changes, because that field is the
    // only record of which button is lit.
    if (BtnLevel* previous = Button(selectedLevelId)) {
        previous->FncSelect(false);
    }
    selectedLevelId = levelId;
    if (BtnLevel* current = Button(selectedLevelId)) {
        current->FncSelect(true);
    }
    ShowLevelDescription(txtDecription.get(), set, levelId);
}

void UiLevelsHandler::FncShowContinueButton(bool isOn) {
    SwitchCanvasGroup(cgContinueButton.get(), isOn);
}

void UiLevelsHandler::FncShowWeaponStore() {
    MainManager::FncEnableDisableGos(EnableWeaponStore);
}

void UiLevelsHandler::SnapTo(engine::RectTransform* target) {
    if (target == nullptr || !scrollRect || !contentPanel) {
        return;
    }
    // Pending layout changes are applied first, so the positions read below are current.
    engine::Canvas::ForceUpdateCanvases();
    engine::Transform* view = scrollRect->transform();
    const engine::Vector3 own = view->InverseTransformPoint(contentPanel->transform()->position());
    const engine::Vector3 other = view->InverseTransformPoint(target->transform()->position());
    // Both points are in the scroll view's space, so their difference is the way from the target
    // back to the content's origin. Content at (0, 0) and a target at (300, -50) move the content
    // by (-300, 50).
    const engine::Vector2 shift{own.x - other.x, own.y - other.y};
    contentPanel->SetAnchoredPosition(contentPanel->anchoredPosition() + shift);
}

void UiLevelsHandler::SetAnchors() {
    if (levelButtonsHolder) {
        if (auto* rect = levelButtonsHolder->gameObject()->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition3D({0.0f, 0.0f, 0.0f});
        }
    }
}

} // namespace KorvelScripts
