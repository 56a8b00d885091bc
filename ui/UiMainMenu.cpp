/*
 * Serves the main menu's buttons and keeps the coin label in step with the balance held in
 * SO_MainManager. Start resumes the game, draws the balance, subscribes to the daily prizes and
 * sets up the banners; OnDisable ends the subscription. A claimed prize travels from the
 * DailyRewards event through OnClaimPrizeDailyRewards to UiManager, which adds it to the balance.
 * The chosen game type is kept in PlayerPrefs, so other screens can ask for it through the static
 * IsMultiplayer without a menu object.
 */
#include "ui/UiMainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/sdk/DailyRewards.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/CoinArithmetic.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_URL.h"
#include "framework/SceneLoader.h"
#include "services/AdsManager.h"
#include "ui/UiManager.h"

namespace KorvelScripts {

bool UiMainMenu::IsMultiplayer() {
    // A missing key counts as single play, and so does any stored text other than kMulti.
    return engine::PlayerPrefs::GetString(kGameTypeKey, kSingle) == kMulti;
}

void UiMainMenu::Start() {
    SO_MainManager* state = SO_MainManager::Instance();
    if (state != nullptr) {
        state->ResumeGame();
    }
    if (UiManager* ui = UiManager::Instance()) {
        // Adding 0 leaves the balance as it is and just writes it on the label.
        ui->ChangeMoneyInBank(txtMoneyInBank.get(), 0, false);
    }
    if (engine::DailyRewards* rewards = engine::DailyRewards::Instance()) {
        engine::Ref<UiMainMenu> self(this);
        // The listener looks the menu up through the Ref on each call and does nothing when that
        // yields null. The returned id is kept because OnDisable needs it to unsubscribe.
        prizeListener_ = rewards->onClaimPrize().AddListener([self](int day) {
            if (UiMainMenu* menu = self.get()) {
                menu->OnClaimPrizeDailyRewards(day);
            }
        });
    }
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->HideRectBanner();
        ads->ShowBannerTopRight();
    }
}

void UiMainMenu::OnDisable() {
    // An id of 0 stands for no subscription. It is reset below, so a second OnDisable does not try
    // to remove the same listener again.
    if (engine::DailyRewards* rewards = engine::DailyRewards::Instance(); rewards && prizeListener_ != 0) {
        rewards->onClaimPrize().RemoveListener(prizeListener_);
    }
    prizeListener_ = 0;
}

void UiMainMenu::OnClaimPrizeDailyRewards(int day) {
    engine::DailyRewards* rewards = engine::DailyRewards::Instance();
    if (rewards == nullptr) {
        return;
    }
    engine::DailyRewards::Reward myReward = rewards->GetReward(day);
    if (isDebuggable) {
        engine::Log::Info(myReward.unit);
        engine::Log::Infof("myReward.reward: {}", myReward.reward);
    }
    if (UiManager* ui = UiManager::Instance()) {
        // The final false skips the counter roll, so the new total appears at once.
        ui->ChangeMoneyInBank(txtMoneyInBank.get(), myReward.reward, false);
    }
}

void UiMainMenu::ChangeMoneyInBank(int value) {
    SO_MainManager* state = SO_MainManager::Instance();
    if (state == nullptr) {
        return;
    }
    if (value != 0) {
        // AddCoins keeps the sum within the int range; with a plain addition, repeated large
        // amounts such as kCheatMoney would overflow.
        state->MoneyInBank = AddCoins(state->MoneyInBank, value);
    }
    if (txtMoneyInBank) {
        txtMoneyInBank->SetText(std::to_string(state->MoneyInBank));
    }
}

void UiMainMenu::OnUserClickSelectGameType(const std::string& gameType) {
    engine::PlayerPrefs::SetString(kGameTypeKey, gameType);
}

void UiMainMenu::OnUserClickOpenLeaderboard(engine::GameObject* leaderboard) {
    if (leaderboard != nullptr) {
        // Only the Canvas component is switched, so the object's own active state does not change.
        leaderboard->GetComponent<engine::Canvas>()->SetEnabled(true);
    }
}

void UiMainMenu::OnUserClickCloseLeaderboard(engine::GameObject* leaderboard) {
    if (leaderboard != nullptr) {
        leaderboard->GetComponent<engine::Canvas>()->SetEnabled(false);
    }
}

void UiMainMenu::NextSceneBtn() {
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->FncLoadNextScene(false, false);
    }
}

void UiMainMenu::Open(const engine::Ref<SO_URL>& url, const char* what) {
    // Without a configured address nothing opens, and the name in `what` tells the log which
    // setting is empty.
    if (!url) {
        engine::Log::Warningf("UiMainMenu: no address set for the {}", what);
        return;
    }
    UiManager::OpenUrl(url->URL);
}

void UiMainMenu::PrivacyPolicyBtn() {
    Open(privacyPolicyUrl, "privacy policy");
}

void UiMainMenu::MoreGamesBtn() {
    Open(moreGamesUrl, "developer page");
}

void UiMainMenu::RateUsBtn() {
    Open(rateUsUrl, "game's store page");
}

void UiMainMenu::WebsiteBtn() {
    Open(websiteUrl, "web site");
}

void UiMainMenu::QuitYesBtn() {
    engine::Application::Quit();
}

void UiMainMenu::CheatMoney() {
    // A free-coins button has no place in a release build.
    if (!engine::Log::isDebugBuild()) {
        engine::Log::Warning("UiMainMenu: the coin cheat works only in debug builds");
        return;
    }
    ChangeMoneyInBank(kCheatMoney);
}

} // namespace KorvelScripts
