#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "ui/UpgradeTypes.h"

#include <string>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
} // namespace engine

namespace KorvelScripts {

class BarWeaponSpec;
class BtnSelectSkin;
class BtnWeapon;
class CanvasGroupHandler;
class RotateObject;
class SO_MainManager;
class SO_Skin;
class SO_Weapon;
class SO_Weapons;
class UiUpgradeSpec;

// The weapon store: browse the weapons of one category on a turning preview, buy them with coins or
// unlock them with a video, pick and buy skins, upgrade the four specs; showing an owned weapon
// equips it for the next level.
class UiWeaponStore : public engine::Behaviour {
public:
    struct ClsSoWeapons {
        engine::Ref<SO_Weapons> Shotguns;
        engine::Ref<SO_Weapons> Snipers;
    };
    struct UiCanvases {
        engine::Ref<engine::Canvas> BuyWeapon;
        engine::Ref<engine::Canvas> BuyWeaponUpgrade;
        engine::Ref<engine::Canvas> PurchaseSuccessful;
        engine::Ref<engine::Canvas> NotEnoughCash;
        engine::Ref<engine::Canvas> RewardReceivedPopup;
    };
    struct UiButtons {
        engine::Ref<CanvasGroupHandler> BuyWeapon;
        engine::Ref<CanvasGroupHandler> WatchVideo;
        engine::Ref<CanvasGroupHandler> EquipWeapon;
        engine::Ref<CanvasGroupHandler> UpgradeWeapon;
        engine::Ref<CanvasGroupHandler> BuyWeaponSkin;
        engine::Ref<CanvasGroupHandler> WatchVideoSkin;
    };
    struct UiImages {
        engine::Ref<CanvasGroupHandler> WeaponPrice;
        engine::Ref<engine::Image> ImgBuyWeapon;
        engine::Ref<engine::Image> ImgBuyWeaponUpgrade;
        engine::Ref<engine::Image> ImgWeaponPurchase;
        engine::Ref<engine::Image> ImgWeaponSkin;
    };
    struct UiTexts {
        engine::Ref<engine::Text> MoneyInBank;
        std::vector<engine::Ref<engine::Text>> WeaponNames;
        engine::Ref<engine::Text> WeaponDescription;
        std::vector<engine::Ref<engine::Text>> WeaponPrices;
        engine::Ref<engine::Text> SpecUpgradePrice;
        std::vector<engine::Ref<engine::Text>> WeaponSkinPrices;
    };
    // The stat rows (several per stat, all showing the same) and each stat's upgrade button.
    struct WeaponSpecBars {
        std::vector<engine::Ref<BarWeaponSpec>> Damage;
        engine::Ref<UiUpgradeSpec> DamageSpec;
        std::vector<engine::Ref<BarWeaponSpec>> Stability;
        engine::Ref<UiUpgradeSpec> StabilitySpec;
        std::vector<engine::Ref<BarWeaponSpec>> Magazine;
        engine::Ref<UiUpgradeSpec> MagazineSpec;
        std::vector<engine::Ref<BarWeaponSpec>> Scope;
        engine::Ref<UiUpgradeSpec> ScopeSpec;
    };

    ClsSoWeapons Weapons;
    engine::Ref<SO_Weapons> SoWeapons;
    engine::Ref<SO_Weapon> currentSoWeapon;
    engine::Ref<SO_Skin> currentSoSkin;
    engine::Ref<engine::Transform> WeaponsHolder;
    engine::Ref<engine::Transform> WeaponsButtonsHolder;
    engine::Ref<RotateObject> uiObjectRotater;
    std::vector<engine::Ref<BtnWeapon>> btnWeapons;
    std::vector<engine::Ref<BtnSelectSkin>> btnSkins;
    std::vector<engine::Ref<engine::GameObject>> storeWeapons;
    int selectedWeaponId = 0;
    int newWeaponId = 0;
    int selectedWeaponSkinId = 0;
    int newWeaponSkinId = 0;
    int weaponsCount = 0;
    UiCanvases Canvases;
    UiButtons Buttons;
    UiImages Images;
    UiTexts Texts;
    engine::Ref<SO_MainManager> soMainManager;
    bool useSpecSlots = false;
    WeaponSpecBars weaponSpecBars;
    bool areSkinsAvailableForCurrentWeapon = false;
    int rewardValue = 0;
    engine::EventList<> ultRewardAdCompleteEvents;
    engine::EventList<> ultSkinRewardAdCompleteEvents;
    UpgradeTypes upgradeType = UpgradeTypes::None;
    int specIndex = 0;
    int upgradePrice = 0;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentPanel;
    std::vector<engine::Ref<engine::RectTransform>> PanelsRT;

    void Start() override;

    // Builds the store for the set in use and shows the equipped weapon.
    void Begin();
    // Makes `soWeapons` the shown set and the set the next level uses, then builds again.
    void ChangeSoWeapons(SO_Weapons* soWeapons);
    void BtnChangeWeaponTo(int weaponId);
    void ChangeWeapon(int weaponId);
    // Shows weapon `weaponId` (clamped to the set); an owned one is equipped at once.
    void SelectWeapon(int weaponId);
    void BtnChangeSkinTo(int skinId);
    void ReturnMeshSkinToSelectedSkinBtn();
    // Buys the weapon shown with coins.
    void BtnBuyWeapon();
    // Buys the skin shown with coins.
    void BuyWeaponSkinBtn();
    // Start a rewarded video for the weapon or the skin shown (nothing without an ad manager).
    void WatchVideo();
    void WatchVideoSkin();
    void RewardedAdCompleted();
    void RewardedAdCompletedSkin();
    // Grant the weapon or the skin shown (bound to the two reward event lists).
    void UnlockingWeaponReward();
    void WeaponSkinRewardBtn();
    void RewardReceivedEventBtn(int value);
    void FreeCashRewardedAdCompleted();
    void NotEnoughCashRewardedAdCompleted();
    void ChangeMoneyInBank(int value);
    void BtnOpenUrl(const std::string& url);
    void BtnLoadScene(int sceneId);
    void BtnOpenLevelSelectionMenu();
    void SetWeaponIdex(int weaponId) { selectedWeaponId = weaponId; }
    void FncRegisterWeaponBtn(int index, BtnWeapon* btn);
    void FncRegisterUiObjectRotater(RotateObject* rotater);
    bool isWeaponUnlocked() const;

    // Stat rows and upgrades.
    void SetupFillOrSlotBar();
    void InstantiateSpecSlots();
    void UpdateWeaponSpecs(int weaponId);
    void UpdateWeaponSpecSlots();
    void BtnShowBuyWeaponUpgradePnl(UpgradeTypes type);
    void BtnBuyWeaponUpgrade();

    void HideAllWeapons();
    void ChangeSkinOfWeaponMesh(int skinIndex);
    void DeselectAllSkinButtons();

private:
    void InitializeWeaponStore();
    void DestroyPreviousStoreItems();
    void ResizeWeaponArrays();
    void FillArrays();
    engine::GameObject* SpawnAndReturnWeapon(int id);
    engine::GameObject* SpawnAndReturnWeaponButton();
    void SetWeaponUiImages();
    void TryToEquipWeapon();
    void ChangeWeaponData();
    void GetCurrentWeaponSkinsForSkinButtons();
    void SelectCorrectSkinButton();
    void DetermineSkinBuyBtnAndPrice(int skinIndex);
    void TryToEquipWeaponSkin(int skinIndex);
    engine::Routine SnapToBtn();

    // The weapon shown owned and equipped; saved at once.
    void GrantShownWeapon();
    // The skin shown owned and equipped; saved at once.
    void GrantShownSkin();
    // Pays `price` when the coins reach it (saved at once); else the refusal sound and dialog.
    bool Spend(int price);
    // The weapon at `selectedWeaponId`, or nullptr.
    SO_Weapon* EquippedWeapon() const;
    void Purchased();
    void LogPurchase(const char* how);
    static void SetCanvas(const engine::Ref<engine::Canvas>& canvas, bool on);
    static void SetHandler(const engine::Ref<CanvasGroupHandler>& handler, bool on);
    static void SetLabels(const std::vector<engine::Ref<engine::Text>>& labels, const std::string& text);
};

} // namespace KorvelScripts
