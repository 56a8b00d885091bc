/*
 * Changes the coin balance in SO_MainManager for the screens and shows the result, next to small
 * helpers for canvases and links. ChangeMoneyInBank records the balance before and after each
 * call, and ShowMoneyCounterEffect rolls between those two values, so its result depends on the
 * latest change.
 */
#include "ui/UiManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/CoinArithmetic.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_URL.h"
#include "ui/UiCounterEffect.h"
#include "ui/UiGamePlay.h"

#include <string>

namespace KorvelScripts {

void UiManager::Start() {
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    UiGamePlay::isCrossbowEnabled = false;
}

void UiManager::ChangeMoneyInBank(engine::Text* txtTarget, int moneyToAdd, bool showCounterEffect) {
    engine::Text* label = txtTarget;
    if (label == nullptr || label->text().empty()) {
        label = txtMoneyInBank.get();
    }
    SO_MainManager* state = SO_MainManager::Instance();
    if (state == nullptr) {
        return;
    }
    // With 250 coins and 100 to add, previousMoneyInBank stays 250 while moneyInBank becomes 350.
    // With 0 to add both hold the same number.
    previousMoneyInBank = state->MoneyInBank;
    moneyInBank = state->MoneyInBank;
    if (moneyToAdd != 0) {
        moneyInBank = AddCoins(moneyInBank, moneyToAdd);
    }
    // Stored before the label is tested, so the coins count even when there is no label to write
    // on.
    state->MoneyInBank = moneyInBank;
    if (label == nullptr) {
        return;
    }
    label->SetText(std::to_string(moneyInBank));
    if (showCounterEffect) {
        // The roll needs a UiCounterEffect on the label's own object; without one the label keeps
        // the total already written.
        if (auto* counter = label->gameObject()->GetComponent<UiCounterEffect>()) {
            ShowMoneyCounterEffect(*counter);
        }
    }
}

void UiManager::ShowMoneyCounterEffect(UiCounterEffect& counter) {
    counter.ShowCounterEffect(previousMoneyInBank, moneyInBank);
}

void UiManager::ShowCanvas(engine::Canvas* canvas) {
    if (canvas != nullptr) {
        canvas->SetEnabled(true);
    }
}

void UiManager::ShowCanvasOnly(const std::vector<engine::Ref<engine::Canvas>>& canvsesToHide,
                               engine::Canvas* cnv) {
    for (const engine::Ref<engine::Canvas>& canvas : canvsesToHide) {
        if (canvas) {
            canvas->SetEnabled(false);
        }
    }
    // Enabling comes last, so a canvas that is also in the hide list ends up visible.
    ShowCanvas(cnv);
}

void UiManager::OpenUrl(const std::string& url) {
    engine::Application::OpenURL(url);
}

void UiManager::OpenFangmoorUrl() {
    if (!FangmoorUrl) {
        engine::Log::Warning("UiManager: no address set for the dinosaur-hunting game's page");
        return;
    }
    OpenUrl(FangmoorUrl->URL);
}

} // namespace KorvelScripts
