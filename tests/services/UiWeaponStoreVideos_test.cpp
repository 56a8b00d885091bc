/*
 * Checks that the store hands over a locked item only once its video has been watched. Setup loads
 * the menu scene, closes the daily rewards window, waits for ads and picks up the store found in
 * the scene. Each test then selects an item, starts a video, settles it as watched or closed, and
 * reads the outcome from the shared SO_MainManager state.
 */
#include "content/Content.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/DailyRewards.h"
#include "engine/ui/Canvas.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Weapons.h"
#include "services/AdsManager.h"
#include "tests/services/AdsFixture.h"
#include "ui/UiWeaponStore.h"

namespace {

using namespace KorvelScripts;

// The menu's weapon store over the local ad networks: a locked weapon or skin unlocked by a video.
class WeaponStoreVideos : public hunt::test::AdsFixture {
protected:
    void SetUp() override {
        hunt::content::RegisterAll();
        engine::SceneManager::LoadScene(1);
        Frames(2);
        if (engine::DailyRewards* rewards = engine::DailyRewards::Instance()) {
            rewards->CloseWindow();
        }
        MakeManager();
        LetAdsLoad();
        store_ = engine::FindObjectOfType<UiWeaponStore>();
        ASSERT_NE(store_, nullptr);
    }
    SO_MainManager& State() { return *SO_MainManager::Instance(); }
    SO_Weapon& Weapon(int i) { return *State().SOs.Weapons->SoWeapons.at(static_cast<std::size_t>(i)); }

    UiWeaponStore* store_ = nullptr;
};

TEST_F(WeaponStoreVideos, AWatchedVideoUnlocksTheWeaponWithoutCoinsAndAnEarlyCloseGrantsNothing) {
    // The closed pass runs first because the watched one leaves weapon 2 owned, which would hide a
    // wrong grant.
    for (const bool watched : {false, true}) {
        State().MoneyInBank = 50;
        store_->BtnChangeWeaponTo(2);
        store_->WatchVideo();
        Frames(2);
        if (watched) {
            WatchAd();
        } else {
            CloseAd();
        }
        Frames(2);
        EXPECT_EQ(Weapon(2).Owned, watched);
        EXPECT_EQ(State().SOs.Weapons->PrimaryWeaponId(), watched ? 2 : 0);
        EXPECT_EQ(State().MoneyInBank, 50);
        EXPECT_EQ(store_->Canvases.PurchaseSuccessful->enabled(), watched);
        // The next pass needs an ad ready again after this one was used up.
        LetAdsLoad();
    }
}

TEST_F(WeaponStoreVideos, AWatchedVideoUnlocksTheSkinShown) {
    store_->BtnChangeWeaponTo(0);
    store_->BtnChangeSkinTo(3);
    store_->WatchVideoSkin();
    Frames(2);
    WatchAd();
    Frames(2);
    EXPECT_TRUE(Weapon(0).SoSkins.at(3)->Owned);
    EXPECT_EQ(Weapon(0).SkinIndex, 3);
}

} // namespace
