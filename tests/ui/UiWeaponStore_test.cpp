/*
 * Tests the weapon store inside the real main menu scene: showing, buying and equipping weapons
 * and skins, upgrading a spec, switching category and turning the preview model. Open loads the
 * scene and finds the store; tests then set coins and ownership straight on the shared weapon data
 * and call the store's button methods. Results are read from that data and from what the player
 * would see, namely labels, canvases and button groups. Relaunch starts a new run on the saved
 * data, so Open must follow it before `store_` is used again.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/DailyRewards.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Weapons.h"
#include "services/FirebaseManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/BarWeaponSpec.h"
#include "ui/BtnSelectSkin.h"
#include "ui/CanvasGroupHandler.h"
#include "ui/RotateObject.h"
#include "ui/UiUpgradeSpec.h"
#include "ui/UiWeaponStore.h"

#include <cmath>
#include <string>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

// The weapon store of the main menu scene on a fresh data folder, with the rifles in use.
class WeaponStoreTest : public hunt::test::FrameworkFixture {
protected:
    void Open() {
        engine::SceneManager::LoadScene(1);
        Frames(2);
        // The daily rewards window may come up with the menu, so it is closed before the store is
        // used.
        if (engine::DailyRewards* rewards = engine::DailyRewards::Instance()) {
            rewards->CloseWindow();
        }
        store_ = engine::FindObjectOfType<UiWeaponStore>();
        ASSERT_NE(store_, nullptr);
        Seconds(0.1f);
    }
    SO_MainManager& State() { return *SO_MainManager::Instance(); }
    SO_Weapons& Set() { return *State().SOs.Weapons; }
    // The index refers to the set in use at the time of the call, so the same number means another
    // weapon once the category has changed. An index outside the set throws instead of reading
    // past the end.
    SO_Weapon& Weapon(int i) { return *Set().SoWeapons.at(static_cast<std::size_t>(i)); }
    // On means both visible and clickable; a group that is faded out or not interactable counts as
    // off.
    static bool On(const engine::Ref<CanvasGroupHandler>& handler) {
        return handler->gameObject()->GetComponent<engine::CanvasGroup>()->alpha() > 0.5f &&
               handler->gameObject()->GetComponent<engine::CanvasGroup>()->interactable();
    }
    static bool Shown(const engine::Ref<engine::Canvas>& canvas) { return canvas->enabled(); }
    std::string Price() const { return store_->Texts.WeaponPrices.back()->text(); }

    UiWeaponStore* store_ = nullptr;
};

TEST_F(WeaponStoreTest, CoinsEqualToThePriceBuyTheWeaponAndOneCoinShortChangesNothing) {
    struct Case {
        int coinsOverPrice;
        bool bought;
    };
    // Tests both sides of the limit: with price - 1 coins nothing changes, with exactly the price
    // the balance drops to 0. The buying case has to come last, because a purchase is saved and
    // would still be owned after Relaunch.
    for (const Case& c : {Case{-1, false}, Case{0, true}}) {
        Relaunch();
        Open();
        const int price = Weapon(1).Price;
        State().MoneyInBank = price + c.coinsOverPrice;
        store_->BtnChangeWeaponTo(1);
        // Buying acts on the weapon being shown, so the call to BtnChangeWeaponTo has to come
        // first.
        store_->BtnBuyWeapon();
        EXPECT_EQ(Weapon(1).Owned, c.bought);
        EXPECT_EQ(Set().PrimaryWeaponId(), c.bought ? 1 : 0);
        EXPECT_EQ(State().MoneyInBank, c.bought ? 0 : price - 1);
        EXPECT_EQ(Shown(store_->Canvases.NotEnoughCash), !c.bought);
        EXPECT_EQ(Shown(store_->Canvases.PurchaseSuccessful), c.bought);
        EXPECT_EQ(Price(), c.bought ? "Owned" : std::to_string(price));
        EXPECT_EQ(On(store_->Buttons.UpgradeWeapon), c.bought);
        EXPECT_EQ(On(store_->Buttons.BuyWeapon), !c.bought);
    }
}

TEST_F(WeaponStoreTest, ABoughtWeaponIsLoggedByItsPlaceAndStaysOwnedAndEquippedAfterARestart) {
    Open();
    GameObject::Create("Analytics")->AddComponent<FirebaseManager>();
    // The set's first weapon for sale.
    Weapon(0).Owned = false;
    Weapon(0).Price = 300;
    State().MoneyInBank = 300;
    store_->BtnChangeWeaponTo(0);
    store_->BtnBuyWeapon();
    // The number in the event name is the weapon's index plus one: index 0 logs as 1 and index 3
    // as 4.
    EXPECT_EQ(engine::Analytics::Count("WpnPrch_Coins_" + Weapon(0).Key + "_Id_1"), 1);
    // Owning a weapon that comes earlier in the set must not shift the logged number, which
    // follows the place in the set and not how many are owned.
    Weapon(2).Owned = true;
    State().MoneyInBank = Weapon(3).Price;
    store_->BtnChangeWeaponTo(3);
    store_->BtnBuyWeapon();
    ASSERT_TRUE(Weapon(3).Owned);
    EXPECT_EQ(engine::Analytics::Count("WpnPrch_Coins_" + Weapon(3).Key + "_Id_4"), 1);

    // Nothing else saved the game: the purchase itself reached storage.
    Relaunch();
    Open();
    EXPECT_TRUE(Weapon(3).Owned);
    EXPECT_EQ(Set().PrimaryWeaponId(), 3);
    EXPECT_EQ(State().MoneyInBank, 0);
    EXPECT_EQ(store_->selectedWeaponId, 3);
}

TEST_F(WeaponStoreTest, ShowingAnOwnedWeaponEquipsItAndALockedOneOffersItsPrice) {
    Open();
    Weapon(2).Owned = true;
    // The store keeps two indexes: `selectedWeaponId` is the equipped weapon and `newWeaponId` the
    // one on display. Showing an owned weapon moves both, showing a locked one moves only the
    // second, so here they end at 2 and 1.
    store_->BtnChangeWeaponTo(2);
    EXPECT_EQ(Set().PrimaryWeaponId(), 2);
    store_->BtnChangeWeaponTo(1);
    EXPECT_EQ(Set().PrimaryWeaponId(), 2) << "a locked weapon is only shown";
    EXPECT_EQ(store_->selectedWeaponId, 2);
    EXPECT_EQ(store_->newWeaponId, 1);
    EXPECT_EQ(Price(), std::to_string(Weapon(1).Price));
    EXPECT_TRUE(On(store_->Buttons.BuyWeapon));
    EXPECT_TRUE(On(store_->Buttons.WatchVideo));
    EXPECT_FALSE(On(store_->Buttons.EquipWeapon));
    EXPECT_FALSE(On(store_->Buttons.UpgradeWeapon));
    EXPECT_TRUE(store_->storeWeapons.at(1)->activeSelf());
    EXPECT_FALSE(store_->storeWeapons.at(2)->activeSelf());

    const int last = static_cast<int>(Set().SoWeapons.size()) - 1;
    // An index outside the set is pulled to the nearest end: -3 shows weapon 0 and 99 shows the
    // last one.
    for (const auto& [asked, shown] : {std::pair{-3, 0}, std::pair{99, last}}) {
        store_->SelectWeapon(asked);
        EXPECT_EQ(store_->newWeaponId, shown) << asked;
        EXPECT_EQ(store_->currentSoWeapon.get(), &Weapon(shown));
    }
}

TEST_F(WeaponStoreTest, SkinsShowTheirTilesAndAnEquippedSkinThatIsNotOwnedFallsBackToTheFirst) {
    Open();
    Weapon(0).SkinIndex = 2; // saved, but skin 2 was never bought
    // Showing the weapon repairs the saved index as well as the display: 2 becomes 0 in the
    // weapon's own data.
    store_->BtnChangeWeaponTo(0);
    EXPECT_EQ(Weapon(0).SkinIndex, 0);
    EXPECT_EQ(store_->selectedWeaponSkinId, 0);
    for (const auto& tile : store_->btnSkins) {
        EXPECT_GT(tile->myCanvasGroup->alpha(), 0.5f);
    }
    // Previewing a skin for sale changes nothing kept and offers it.
    store_->BtnChangeSkinTo(2);
    EXPECT_EQ(Weapon(0).SkinIndex, 0);
    EXPECT_TRUE(On(store_->Buttons.BuyWeaponSkin));
    EXPECT_EQ(store_->Texts.WeaponSkinPrices.back()->text(), std::to_string(Weapon(0).SoSkins[2]->Price));
    // Exactly the price is enough, as with weapons. Buying also equips the skin, so the index that
    // the preview left at 0 now becomes 2.
    State().MoneyInBank = Weapon(0).SoSkins[2]->Price;
    store_->BuyWeaponSkinBtn();
    EXPECT_TRUE(Weapon(0).SoSkins[2]->Owned);
    EXPECT_EQ(Weapon(0).SkinIndex, 2);
    EXPECT_EQ(State().MoneyInBank, 0);
    EXPECT_FALSE(On(store_->Buttons.BuyWeaponSkin));
    EXPECT_EQ(store_->Texts.WeaponSkinPrices.back()->text(), "Owned");

    // A weapon with one skin: every tile off and the skin counts as owned.
    Weapon(1).SoSkins.resize(1);
    store_->BtnChangeWeaponTo(1);
    for (const auto& tile : store_->btnSkins) {
        EXPECT_EQ(tile->myCanvasGroup->alpha(), 0.0f);
    }
    EXPECT_EQ(store_->selectedWeaponSkinId, 0);
    EXPECT_EQ(store_->Texts.WeaponSkinPrices.back()->text(), "Owned");
    EXPECT_FALSE(On(store_->Buttons.BuyWeaponSkin));
    EXPECT_FALSE(On(store_->Buttons.WatchVideoSkin));
}

TEST_F(WeaponStoreTest, AnUpgradeAtTheLastLevelButOneMaxesTheSpecOut) {
    Open();
    SO_Weapon& rifle = Weapon(0);
    const int top = Set().MaxSpecIndex;
    // One level below the top, so a single purchase reaches the maximum. The price is stored with
    // the level being bought, hence the lookup at `top` and not at the current level.
    rifle.ClsWeaponSpecIndexes.DamageIndex = top - 1;
    const int price = rifle.WeaponUpgrades.DamageUpgrades.at(static_cast<std::size_t>(top)).Price;
    UiUpgradeSpec& button = *store_->weaponSpecBars.DamageSpec;
    // The failing amount goes first: it leaves the level at top - 1, so the second pass starts
    // from the same place with one coin more.
    for (const int coins : {price - 1, price}) {
        State().MoneyInBank = coins;
        store_->BtnShowBuyWeaponUpgradePnl(UpgradeTypes::Damage);
        EXPECT_EQ(store_->specIndex, top);
        EXPECT_EQ(store_->Texts.SpecUpgradePrice->text(), std::to_string(price));
        store_->BtnBuyWeaponUpgrade();
        const bool bought = coins == price;
        EXPECT_EQ(rifle.ClsWeaponSpecIndexes.DamageIndex, bought ? top : top - 1);
        EXPECT_EQ(State().MoneyInBank, bought ? 0 : coins);
        EXPECT_EQ(Shown(store_->Canvases.NotEnoughCash), !bought);
        // The upgrade button and the maxed-out mark take turns: before the top only the first is
        // on, at the top only the second.
        EXPECT_EQ(On(button.CgBtnUpgrade), !bought);
        EXPECT_EQ(On(button.CgUpgradeMaxedOut), bought);
        // Closed by hand, because the second pass expects this canvas hidden and would otherwise
        // find it still open from the first.
        store_->Canvases.NotEnoughCash->SetEnabled(false);
    }
    EXPECT_EQ(button.TxtUpgradePrice->text(), "");
    // At the top the next level offered stays the top.
    store_->BtnShowBuyWeaponUpgradePnl(UpgradeTypes::Damage);
    EXPECT_EQ(store_->specIndex, top);
}

TEST_F(WeaponStoreTest, SpecBarsFillAgainstTheSetsScaleAndAZeroScaleFillsNothing) {
    Open();
    BarWeaponSpec& bar = *store_->weaponSpecBars.Stability.front();
    struct Case {
        float current, top, total, currentFill, topFill;
    };
    // Both bars are shares of the same total: 20 of 40 fills 0.5 and 30 of 40 fills 0.75. A total
    // of 0 has to give empty bars instead of a division by zero.
    for (const Case& c : {Case{20, 30, 40, 0.5f, 0.75f}, Case{10, 20, 40, 0.25f, 0.5f}, Case{40, 40, 40, 1, 1},
                          Case{5, 5, 0, 0, 0}}) {
        bar.FncUpdateSpecBars(c.current, c.top, c.total);
        EXPECT_FLOAT_EQ(bar.imgCurrentSpec->fillAmount(), c.currentFill) << c.total;
        EXPECT_FLOAT_EQ(bar.imgMaxSpec->fillAmount(), c.topFill) << c.total;
    }
    // A fractional value keeps its decimals in the label and is not rounded to a whole number.
    bar.FncUpdateSpecBars(0.35f, 10.0f, 10.0f);
    EXPECT_EQ(bar.txtCurrentSpec->text(), "0.35");
}

TEST_F(WeaponStoreTest, SwitchingCategoryRebuildsTheStoreForTheSetTheLevelUses) {
    Open();
    // Counted before the switch, since changing the set rebuilds this list. The later check that
    // the sizes differ shows that the rifles' models were really replaced.
    const std::size_t rifles = store_->storeWeapons.size();
    store_->ChangeSoWeapons(State().SoWeaponsCollection.Shotguns.get());
    EXPECT_EQ(State().SOs.Weapons.get(), State().SoWeaponsCollection.Shotguns.get());
    EXPECT_EQ(store_->storeWeapons.size(), State().SoWeaponsCollection.Shotguns->SoWeapons.size());
    EXPECT_NE(store_->storeWeapons.size(), rifles);
    int tiles = 0;
    for (int i = 0; i < store_->WeaponsButtonsHolder->childCount(); ++i) {
        // No frame runs after the switch, so the old tiles can still be children of the holder
        // while they wait to be destroyed. Only those without a destroy request count as tiles of
        // the new set.
        tiles += store_->WeaponsButtonsHolder->GetChild(i)->gameObject()->destroyRequested() ? 0 : 1;
    }
    EXPECT_EQ(tiles, static_cast<int>(store_->storeWeapons.size()));
    EXPECT_EQ(store_->currentSoWeapon->Key, State().SoWeaponsCollection.Shotguns->SoWeapons.at(0)->Key);
}

TEST_F(WeaponStoreTest, ThePreviewTurnsByItselfAndTheOtherWayAfterADragToTheRight) {
    Open();
    ASSERT_TRUE(store_->uiObjectRotater);
    RotateObject& rotater = *store_->uiObjectRotater;
    engine::Transform* model = store_->storeWeapons.at(0)->transform();
    ASSERT_EQ(rotater.targetToRotate.get(), model);
    const float before = model->localEulerAngles().y;
    Seconds(1.0f);
    // The model turns 10 degrees a second. Adding 360 before the remainder keeps the difference
    // positive across the wrap: from 355 to 5 is -350, which becomes 10.
    EXPECT_NEAR(std::fmod(model->localEulerAngles().y - before + 360.0f, 360.0f), 10.0f, 0.5f);

    engine::PointerEventData drag;
    // A purely vertical drag comes first, while the direction still has its starting value, to
    // show that only horizontal movement can change it.
    drag.delta = {0.0f, 30.0f};
    rotater.OnDrag(drag);
    EXPECT_EQ(rotater.rotateDirection, 1.0f) << "no horizontal move keeps the direction";
    drag.delta = {30.0f, 30.0f};
    rotater.OnDrag(drag);
    EXPECT_EQ(rotater.rotateDirection, -1.0f);
    EXPECT_EQ(rotater.deltaY, 0.0f) << "vertical drags do not tilt the model";
    // Read after the drag, so that a turn made by the drag itself is not counted. The subtraction
    // is the other way round from the one above because the angle now falls.
    const float after = model->localEulerAngles().y;
    Seconds(1.0f);
    EXPECT_NEAR(std::fmod(after - model->localEulerAngles().y + 360.0f, 360.0f), 10.0f, 0.5f);
}

} // namespace
