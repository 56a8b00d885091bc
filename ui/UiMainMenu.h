#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace KorvelScripts {

class SO_URL;

// The main menu's controller: normal game speed, the coins, the daily prizes paid into the coins,
// single play or the duel, the leaderboard canvas, the next scene, the external pages and quitting.
class UiMainMenu : public engine::Behaviour {
public:
    // Preference key of the chosen game type, and its two values.
    static constexpr const char* kGameTypeKey = "GameType";
    static constexpr const char* kSingle = "single";
    static constexpr const char* kMulti = "multi";
    // What CheatMoney adds.
    static constexpr int kCheatMoney = 9999999;

    // Log the claimed prizes.
    bool isDebuggable = false;
    // The coin label.
    engine::Ref<engine::Text> txtMoneyInBank;
    // Read by no operation.
    int selectLevelId = 0;
    // The external pages (settings).
    engine::Ref<SO_URL> privacyPolicyUrl;
    engine::Ref<SO_URL> moreGamesUrl;
    engine::Ref<SO_URL> rateUsUrl;
    engine::Ref<SO_URL> websiteUrl;

    // Whether the duel is chosen ("GameType" holds "multi").
    static bool IsMultiplayer();

    // Pays the prize of `day` into the coins and shows the total.
    void OnClaimPrizeDailyRewards(int day);
    // Adds `value` to the coins (when not 0) and shows the total.
    void ChangeMoneyInBank(int value);
    // Stores "single" or "multi" under "GameType".
    void OnUserClickSelectGameType(const std::string& gameType);
    // Enables or disables the leaderboard canvas on `leaderboard`.
    void OnUserClickOpenLeaderboard(engine::GameObject* leaderboard);
    void OnUserClickCloseLeaderboard(engine::GameObject* leaderboard);
    // Loads the scene after the active one.
    void NextSceneBtn();
    void PrivacyPolicyBtn();
    void MoreGamesBtn();
    void RateUsBtn();
    void WebsiteBtn();
    // Quits the application.
    void QuitYesBtn();
    // Developer aid: adds a large sum of coins; does nothing outside debug builds.
    void CheatMoney();

    void Start() override;
    void OnDisable() override;

private:
    static void Open(const engine::Ref<SO_URL>& url, const char* what);

    int prizeListener_ = 0;
};

} // namespace KorvelScripts
