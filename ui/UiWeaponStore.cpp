/*
 * Builds a preview model and a tile for each weapon of the set in use, then shows, sells and
 * upgrades them. Begin rebuilds everything, and SelectWeapon then drives pictures, skins,
 * equipping, labels and stat rows in that order. Two pairs of indexes carry the state: newWeaponId
 * and newWeaponSkinId are what is on screen, selectedWeaponId and selectedWeaponSkinId what is
 * equipped, and they differ while something unowned is previewed. Purchases with coins and video
 * rewards meet in the same grant methods, which change the assets and save before the success
 * dialog opens.
 */
#include "ui/UiWeaponStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Scenes.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Sounds.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "framework/SceneLoader.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "ui/BarWeaponSpec.h"
#include "ui/BtnSelectSkin.h"
#include "ui/BtnWeapon.h"
#include "ui/ButtonSound.h"
#include "ui/CanvasGroupHandler.h"
#include "ui/RotateObject.h"
#include "ui/UiManager.h"
#include "ui/UiUpgradeSpec.h"
#include "ui/WeaponStatRows.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace KorvelScripts {
namespace {

// Scene-table entry of the main menu.
constexpr int kMainMenuScene = 1;
// Scaled seconds the scroll view waits for its tiles to be laid out before it centres one.
constexpr float kSnapDelay = 0.05f;

// Stays silent when the audio manager, the global state or its sound set is missing.
void PlayTransactionSound() {
    AudioManager* audio = AudioManager::Instance();
    SO_MainManager* state = SO_MainManager::Instance();
    if (audio != nullptr && state != nullptr && state->SOs.Sounds) {
        audio->PlaySfxUiOneShot(state->SOs.Sounds->DefaultTransactionCompleteSfx.get());
    }
}

// Gives nullptr for a missing weapon, an index outside the list or an empty entry, so callers can
// pass a stored index unchecked. With three skins, index 2 is the last one found and index 3 gives
// nullptr.
SO_Skin* SkinOf(const SO_Weapon* weapon, int index) {
    if (weapon == nullptr || index < 0 || index >= static_cast<int>(weapon->SoSkins.size())) {
        return nullptr;
    }
    return weapon->SoSkins[static_cast<std::size_t>(index)].get();
}

// Saves the global state right after a purchase, so a crash before the next pause keeps it.
void SaveNow() {
    SO_MainManager* state = SO_MainManager::Instance();
    if (state == nullptr) {
        return;
    }
    // A failed save is logged and goes no further: the purchase stays in memory and the calling
    // method carries on to its dialogs.
    try {
        state->FncSaveData();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UiWeaponStore: the purchase could not be saved: ") + e.what());
    }
}

} // namespace

void UiWeaponStore::Start() {
    soMainManager = SO_MainManager::Instance();
    Begin();
}

// Runs at start and again on each change of set. The rows are set up after InitializeWeaponStore
// because the slot count depends on the equipped weapon, and everything is hidden before
// SelectWeapon, which only switches things on. The scroll comes last, once the tiles exist.
void UiWeaponStore::Begin() {
    InitializeWeaponStore();
    if (!SoWeapons || weaponsCount == 0) {
        engine::Log::Warning("UiWeaponStore: no weapon set in use");
        return;
    }
    SetupFillOrSlotBar();
    selectedWeaponId = SoWeapons->PrimaryWeaponId();
    HideAllWeapons();
    SelectWeapon(selectedWeaponId);
    StartCoroutine(SnapToBtn());
}

void UiWeaponStore::ChangeSoWeapons(SO_Weapons* soWeapons) {
    SO_MainManager* state = SO_MainManager::Instance();
    if (soWeapons == nullptr || state == nullptr) {
        return;
    }
    SoWeapons = soWeapons;
    // Has to be stored before Begin, because InitializeWeaponStore reads the set back from the
    // global state and would otherwise rebuild the old one.
    state->SOs.Weapons = soWeapons;
    Begin();
}

// Without a global state or a set the count is 0, so the arrays end up empty and FillArrays never
// touches SoWeapons. The old models and tiles are destroyed before the arrays are resized, since
// those arrays hold the references needed to find them.
void UiWeaponStore::InitializeWeaponStore() {
    if (UiManager* ui = UiManager::Instance()) {
        ui->ChangeMoneyInBank(Texts.MoneyInBank.get(), 0, false);
    }
    SO_MainManager* state = SO_MainManager::Instance();
    SoWeapons = state != nullptr ? state->SOs.Weapons : engine::Ref<SO_Weapons>();
    weaponsCount = SoWeapons ? static_cast<int>(SoWeapons->SoWeapons.size()) : 0;
    selectedWeaponId = SoWeapons ? SoWeapons->PrimaryWeaponId() : 0;
    DestroyPreviousStoreItems();
    ResizeWeaponArrays();
    FillArrays();
}

void UiWeaponStore::DestroyPreviousStoreItems() {
    for (const auto& model : storeWeapons) {
        if (model) {
            Object::DestroyImmediate(model.get());
        }
    }
    for (const auto& tile : btnWeapons) {
        if (tile) {
            Object::DestroyImmediate(tile->gameObject());
        }
    }
}

// Uses assign rather than resize so that entries left from the previous set are cleared too, even
// when both sets have the same size.
void UiWeaponStore::ResizeWeaponArrays() {
    const auto count = static_cast<std::size_t>(weaponsCount);
    storeWeapons.assign(count, {});
    btnWeapons.assign(count, {});
    PanelsRT.assign(count, {});
}

// Entry i of storeWeapons, btnWeapons and PanelsRT belongs to weapon i. A weapon without a model
// or a tile leaves its entry empty instead of shifting the later ones, so users of these arrays
// test the entry first.
void UiWeaponStore::FillArrays() {
    for (int i = 0; i < weaponsCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        storeWeapons[at] = SpawnAndReturnWeapon(i);
        if (engine::GameObject* tile = SpawnAndReturnWeaponButton()) {
            btnWeapons[at] = tile->GetComponent<BtnWeapon>();
            if (btnWeapons[at]) {
                btnWeapons[at]->sUiWeaponStore = this;
            }
            PanelsRT[at] = engine::RectTransform::Of(tile);
        }
    }
}

// The model is created hidden; SelectWeapon later shows the one that is wanted. An empty weapon
// entry or one without a store model yields nullptr.
engine::GameObject* UiWeaponStore::SpawnAndReturnWeapon(int id) {
    SO_Weapon* weapon = SoWeapons->SoWeapons[static_cast<std::size_t>(id)].get();
    if (weapon == nullptr || !weapon->GoStoreWeapon) {
        return nullptr;
    }
    engine::GameObject* model = Object::Instantiate(weapon->GoStoreWeapon, WeaponsHolder.get());
    if (model != nullptr) {
        model->SetActive(false);
    }
    return model;
}

engine::GameObject* UiWeaponStore::SpawnAndReturnWeaponButton() {
    if (!SoWeapons->WeaponUiButton) {
        return nullptr;
    }
    return Object::Instantiate(SoWeapons->WeaponUiButton, WeaponsButtonsHolder.get());
}

void UiWeaponStore::HideAllWeapons() {
    for (const auto& model : storeWeapons) {
        if (model) {
            model->SetActive(false);
        }
    }
    for (const auto& tile : btnWeapons) {
        if (tile) {
            tile->FncDeselect();
        }
    }
}

// Clears the previous model and tile first, because SelectWeapon does not know which weapon was
// shown before.
void UiWeaponStore::BtnChangeWeaponTo(int weaponId) {
    HideAllWeapons();
    SelectWeapon(weaponId);
}

void UiWeaponStore::ChangeWeapon(int weaponId) {
    BtnChangeWeaponTo(weaponId);
}

void UiWeaponStore::SelectWeapon(int weaponId) {
    if (!SoWeapons || weaponsCount == 0) {
        return;
    }
    // The early return above guarantees at least one weapon, which the clamp needs for a valid
    // range. In a set of six, 9 becomes 5 and -1 becomes 0.
    weaponId = std::clamp(weaponId, 0, weaponsCount - 1);
    const auto at = static_cast<std::size_t>(weaponId);
    newWeaponId = weaponId;
    currentSoWeapon = SoWeapons->SoWeapons[at];
    SO_Weapon* weapon = currentSoWeapon.get();
    // An empty entry has already become the current weapon here, so the buying methods, which test
    // currentSoWeapon, do nothing until another weapon is selected.
    if (weapon == nullptr) {
        return;
    }
    if (at < storeWeapons.size() && storeWeapons[at]) {
        storeWeapons[at]->SetActive(true);
    }
    if (at < btnWeapons.size() && btnWeapons[at]) {
        btnWeapons[at]->FncSelect();
    }
    // Starts from the skin index kept in the weapon; GetCurrentWeaponSkinsForSkinButtons, reached
    // through SetWeaponUiImages, replaces it with 0 when that skin cannot be used.
    selectedWeaponSkinId = weapon->SkinIndex;
    currentSoSkin = SkinOf(weapon, selectedWeaponSkinId);
    SetWeaponUiImages();
    // Equips before ChangeWeaponData, because the stat rows take their upgrade prices from the
    // equipped weapon. In the other order, an owned weapon would be shown with the prices of the
    // one before it.
    TryToEquipWeapon();
    if (uiObjectRotater && at < storeWeapons.size() && storeWeapons[at]) {
        uiObjectRotater->FncRotationTarget(storeWeapons[at]->transform());
    }
    ChangeWeaponData();
    weapon->isRewardedSkin = false;
    weapon->skinIndexRward = 0;
}

void UiWeaponStore::SetWeaponUiImages() {
    // The first skin's button picture stands for the weapon in the dialogs. The loop goes over
    // pointers to the references, and images that are not set are skipped.
    if (SO_Skin* first = SkinOf(currentSoWeapon.get(), 0)) {
        for (const auto* image :
             {&Images.ImgBuyWeapon, &Images.ImgBuyWeaponUpgrade, &Images.ImgWeaponPurchase}) {
            if (*image) {
                (*image)->SetSprite(first->SkinButton);
            }
        }
    }
    GetCurrentWeaponSkinsForSkinButtons();
}

// For an unowned weapon nothing changes: selectedWeaponId and the set's primary weapon stay on the
// last equipped one while the new one is only previewed.
void UiWeaponStore::TryToEquipWeapon() {
    if (isWeaponUnlocked()) {
        selectedWeaponId = newWeaponId;
        SoWeapons->SetPrimaryWeaponId(newWeaponId);
    }
}

// Reads Owned afresh, so calling it again after a grant swaps the buy and video buttons for
// upgrade and equip, and turns the price labels into "Owned".
void UiWeaponStore::ChangeWeaponData() {
    SO_Weapon* weapon = currentSoWeapon.get();
    if (weapon == nullptr) {
        return;
    }
    SetLabels(Texts.WeaponNames, weapon->Name);
    if (Texts.WeaponDescription) {
        Texts.WeaponDescription->SetText(weapon->Description);
    }
    const bool owned = weapon->Owned;
    SetHandler(Buttons.BuyWeapon, !owned);
    SetHandler(Buttons.WatchVideo, !owned);
    SetHandler(Buttons.UpgradeWeapon, owned);
    SetHandler(Buttons.EquipWeapon, owned);
    SetLabels(Texts.WeaponPrices, owned ? "Owned" : std::to_string(weapon->Price));
    UpdateWeaponSpecs(newWeaponId);
}

// Skin buttons are offered only from two skins up; a single skin leaves nothing to choose.
void UiWeaponStore::GetCurrentWeaponSkinsForSkinButtons() {
    SO_Weapon* weapon = currentSoWeapon.get();
    const int skins = weapon != nullptr ? static_cast<int>(weapon->SoSkins.size()) : 0;
    areSkinsAvailableForCurrentWeapon = skins > 1;
    SO_Skin* equipped = SkinOf(weapon, selectedWeaponSkinId);
    // Falls back to skin 0 when there is no choice, the stored index has no skin or that skin is
    // not owned. The ChangeSkinOfWeaponMesh call at the end then writes the 0 into the weapon as
    // well.
    if (skins < 2 || equipped == nullptr || !equipped->Owned) {
        selectedWeaponSkinId = 0;
    }
    for (std::size_t i = 0; i < btnSkins.size(); ++i) {
        if (!btnSkins[i]) {
            continue;
        }
        SO_Skin* skin = SkinOf(weapon, static_cast<int>(i));
        if (areSkinsAvailableForCurrentWeapon && skin != nullptr) {
            btnSkins[i]->SetButton(true, skin->SkinButton);
        } else {
            btnSkins[i]->SetButton(false, {});
        }
    }
    DeselectAllSkinButtons();
    SelectCorrectSkinButton();
    ChangeSkinOfWeaponMesh(selectedWeaponSkinId);
}

void UiWeaponStore::DeselectAllSkinButtons() {
    for (const auto& tile : btnSkins) {
        if (tile) {
            tile->ChangeToSelected(false);
        }
    }
}

void UiWeaponStore::SelectCorrectSkinButton() {
    // A negative index turns into a huge unsigned number, so the one comparison with the size
    // rejects it too.
    const auto at = static_cast<std::size_t>(selectedWeaponSkinId);
    if (at < btnSkins.size() && btnSkins[at]) {
        btnSkins[at]->ChangeToSelected(true);
    }
}

// Previews a skin, and equips it as well when it is owned. newWeaponSkinId follows each preview,
// which is how GrantShownSkin knows what was bought. currentSoSkin must be set before
// DetermineSkinBuyBtnAndPrice, which reads the owned flag and price from it.
void UiWeaponStore::ChangeSkinOfWeaponMesh(int skinIndex) {
    SO_Weapon* weapon = currentSoWeapon.get();
    SO_Skin* skin = SkinOf(weapon, skinIndex);
    if (skin == nullptr) {
        return;
    }
    newWeaponSkinId = skinIndex;
    TryToEquipWeaponSkin(skinIndex);
    currentSoSkin = skin;
    DetermineSkinBuyBtnAndPrice(skinIndex);
    if (Images.ImgWeaponSkin) {
        Images.ImgWeaponSkin->SetSprite(skin->SkinButton);
    }
    weapon->ChangeWeaponSkin(skinIndex);
}

// Skin 0 counts as owned whatever its flag says. The current weapon must be set, which holds for
// ChangeSkinOfWeaponMesh because it has already found a skin in it.
void UiWeaponStore::TryToEquipWeaponSkin(int skinIndex) {
    SO_Skin* skin = SkinOf(currentSoWeapon.get(), skinIndex);
    if (skinIndex == 0 || (skin != nullptr && skin->Owned)) {
        selectedWeaponSkinId = skinIndex;
        currentSoWeapon->SkinIndex = skinIndex;
    }
}

void UiWeaponStore::DetermineSkinBuyBtnAndPrice(int skinIndex) {
    SO_Skin* skin = currentSoSkin.get();
    const bool forSale =
        skinIndex != 0 && areSkinsAvailableForCurrentWeapon && skin != nullptr && !skin->Owned;
    SetHandler(Buttons.BuyWeaponSkin, forSale);
    SetHandler(Buttons.WatchVideoSkin, forSale);
    SetLabels(Texts.WeaponSkinPrices, forSale ? std::to_string(skin->Price) : "Owned");
}

// Leaves all the skin buttons unmarked, since the skin chosen may be only a preview;
// SelectCorrectSkinButton is what marks the equipped one.
void UiWeaponStore::BtnChangeSkinTo(int skinId) {
    DeselectAllSkinButtons();
    ChangeSkinOfWeaponMesh(skinId);
}

// Ends a preview: selectedWeaponSkinId still names the last equipped skin, so the mark and the
// mesh both return to it.
void UiWeaponStore::ReturnMeshSkinToSelectedSkinBtn() {
    DeselectAllSkinButtons();
    SelectCorrectSkinButton();
    ChangeSkinOfWeaponMesh(selectedWeaponSkinId);
}

bool UiWeaponStore::Spend(int price) {
    SO_MainManager* state = SO_MainManager::Instance();
    // Coins equal to the price are enough: with 500 coins a price of 500 passes and 501 is
    // refused. A missing global state is refused in the same way.
    if (state == nullptr || state->MoneyInBank < price) {
        SetCanvas(Canvases.NotEnoughCash, true);
        PlayButtonSound();
        return false;
    }
    if (UiManager* ui = UiManager::Instance()) {
        ui->ChangeMoneyInBank(Texts.MoneyInBank.get(), -price, false);
    }
    return true;
}

// Needs currentSoWeapon and SoWeapons, which both callers test first. It saves last, so that
// ownership and the new primary weapon are already in place when the state is written.
void UiWeaponStore::GrantShownWeapon() {
    currentSoWeapon->Owned = true;
    selectedWeaponId = newWeaponId;
    SoWeapons->SetPrimaryWeaponId(newWeaponId);
    SaveNow();
}

// Callers must have checked the current skin and weapon. The previewed index becomes the equipped
// one here, so the later DetermineSkinBuyBtnAndPrice call with selectedWeaponSkinId refers to the
// skin just granted.
void UiWeaponStore::GrantShownSkin() {
    currentSoSkin->Owned = true;
    selectedWeaponSkinId = newWeaponSkinId;
    currentSoWeapon->SkinIndex = newWeaponSkinId;
    SaveNow();
}

void UiWeaponStore::BtnBuyWeapon() {
    if (!currentSoWeapon || !SoWeapons) {
        return;
    }
    // Closes the confirmation dialog before paying, since Spend may open the not-enough-cash
    // dialog in its place.
    SetCanvas(Canvases.BuyWeapon, false);
    // The coins and the weapon change together, and reach storage, before any screen is touched.
    if (!Spend(currentSoWeapon->Price)) {
        return;
    }
    GrantShownWeapon();
    SetCanvas(Canvases.PurchaseSuccessful, true);
    PlayTransactionSound();
    // Has to follow the grant, otherwise the buttons and labels would still offer the weapon for
    // sale.
    ChangeWeaponData();
    LogPurchase("Coins");
}

void UiWeaponStore::BuyWeaponSkinBtn() {
    if (!currentSoSkin || !currentSoWeapon) {
        return;
    }
    if (!Spend(currentSoSkin->Price)) {
        return;
    }
    GrantShownSkin();
    Purchased();
    PlayTransactionSound();
    DetermineSkinBuyBtnAndPrice(selectedWeaponSkinId);
}

// Puts the skin's picture in the purchase dialog in place of the weapon's, which SetWeaponUiImages
// restores at the next selection.
void UiWeaponStore::Purchased() {
    SetCanvas(Canvases.PurchaseSuccessful, true);
    if (Images.ImgWeaponPurchase && currentSoSkin) {
        Images.ImgWeaponPurchase->SetSprite(currentSoSkin->SkinButton);
    }
}

void UiWeaponStore::WatchVideo() {
    AdsManager* ads = AdsManager::Instance.get();
    if (ads == nullptr) {
        return;
    }
    // The callback is set before the video is requested, so it is in place whenever the video
    // completes. It captures only the store, so the weapon granted is the one shown at completion.
    ads->RewardVideoCompletedAction.Set(this, [this] { RewardedAdCompleted(); });
    ads->ShowRewardVideoWithFallback();
}

void UiWeaponStore::WatchVideoSkin() {
    AdsManager* ads = AdsManager::Instance.get();
    if (ads == nullptr) {
        return;
    }
    ads->RewardVideoCompletedAction.Set(this, [this] { RewardedAdCompletedSkin(); });
    ads->ShowRewardVideoWithFallback();
}

// Grants nothing itself; the listeners of the event list do, UnlockingWeaponReward for a weapon
// and WeaponSkinRewardBtn for a skin in the list below.
void UiWeaponStore::RewardedAdCompleted() {
    ultRewardAdCompleteEvents.Invoke();
}

void UiWeaponStore::RewardedAdCompletedSkin() {
    ultSkinRewardAdCompleteEvents.Invoke();
}

// The same grant as BtnBuyWeapon, without Spend or the transaction sound.
void UiWeaponStore::UnlockingWeaponReward() {
    if (!currentSoWeapon || !SoWeapons) {
        return;
    }
    GrantShownWeapon();
    SetCanvas(Canvases.BuyWeapon, false);
    SetCanvas(Canvases.PurchaseSuccessful, true);
    ChangeWeaponData();
    LogPurchase("Video");
}

void UiWeaponStore::WeaponSkinRewardBtn() {
    if (!currentSoSkin || !currentSoWeapon) {
        return;
    }
    GrantShownSkin();
    Purchased();
    DetermineSkinBuyBtnAndPrice(selectedWeaponSkinId);
}

void UiWeaponStore::LogPurchase(const char* how) {
    if (FirebaseManager* analytics = FirebaseManager::Instance()) {
        // Runs after the grant, so selectedWeaponId is the new weapon. The number is counted from
        // 1: id 2 bought with coins gives "WpnPrch_Coins_", the weapon's key, then "_Id_3".
        analytics->LogEvent(std::string("WpnPrch_") + how + "_" + currentSoWeapon->Key + "_Id_" +
                            std::to_string(selectedWeaponId + 1));
    }
}

void UiWeaponStore::RewardReceivedEventBtn(int value) {
    rewardValue = value;
    SetCanvas(Canvases.RewardReceivedPopup, true);
    if (UiManager* ui = UiManager::Instance()) {
        ui->ChangeMoneyInBank(Texts.MoneyInBank.get(), value, false);
    }
}

void UiWeaponStore::FreeCashRewardedAdCompleted() {
    // An amount of 0 or less becomes 500; a positive amount set earlier is kept.
    if (rewardValue <= 0) {
        rewardValue = 500;
    }
}

void UiWeaponStore::NotEnoughCashRewardedAdCompleted() {
    FreeCashRewardedAdCompleted();
}

// Changes the global balance directly and does not save it. A value of 0 only refreshes the label.
void UiWeaponStore::ChangeMoneyInBank(int value) {
    SO_MainManager* state = SO_MainManager::Instance();
    if (state == nullptr) {
        return;
    }
    if (value != 0) {
        state->MoneyInBank += value;
    }
    if (Texts.MoneyInBank) {
        Texts.MoneyInBank->SetText(std::to_string(state->MoneyInBank));
    }
}

void UiWeaponStore::BtnOpenUrl(const std::string& url) {
    UiManager::OpenUrl(url);
}

void UiWeaponStore::BtnLoadScene(int sceneId) {
    SO_MainManager* state = SO_MainManager::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    // The index must lie inside the scene list, so a list of three accepts 0 to 2; everything else
    // is logged and ignored.
    if (state == nullptr || loader == nullptr || !state->SOs.Scenes || sceneId < 0 ||
        sceneId >= static_cast<int>(state->SOs.Scenes->SoScenesList.size())) {
        engine::Log::Warning("UiWeaponStore: no scene " + std::to_string(sceneId) + " to load");
        return;
    }
    loader->FncLoadScene(state->SOs.Scenes->SoScenesList[static_cast<std::size_t>(sceneId)].get(), false,
                         false);
}

void UiWeaponStore::BtnOpenLevelSelectionMenu() {
    if (SO_MainManager* state = SO_MainManager::Instance()) {
        // Set before the load starts, so the flag is already there when the main menu comes up.
        state->OpenFromLevelSelection = true;
    }
    BtnLoadScene(kMainMenuScene);
}

// Indexes outside the current set are ignored. Rebuilding the store clears the array, so a
// registration lasts only until the next Begin.
void UiWeaponStore::FncRegisterWeaponBtn(int index, BtnWeapon* btn) {
    if (index >= 0 && index < static_cast<int>(btnWeapons.size())) {
        btnWeapons[static_cast<std::size_t>(index)] = btn;
    }
}

// SelectWeapon hands over the rotation target, so a rotater registered after a selection gets its
// target at the next one.
void UiWeaponStore::FncRegisterUiObjectRotater(RotateObject* rotater) {
    uiObjectRotater = rotater;
}

// Tells about the weapon on screen, not the equipped one.
bool UiWeaponStore::isWeaponUnlocked() const {
    return currentSoWeapon && currentSoWeapon->Owned;
}

engine::Routine UiWeaponStore::SnapToBtn() {
    co_await engine::Wait(kSnapDelay);
    // Read after the wait, so a selection made meanwhile is the one centred. The size check below
    // also covers a smaller set having been built during the wait.
    const auto at = static_cast<std::size_t>(selectedWeaponId);
    if (!scrollRect || !contentPanel || at >= PanelsRT.size() || !PanelsRT[at]) {
        co_return;
    }
    engine::RectTransform* viewport = scrollRect->viewport();
    // Without a viewport of its own, the scroll view's own rectangle is used as the visible area.
    if (viewport == nullptr) {
        viewport = engine::RectTransform::Of(scrollRect->gameObject());
    }
    const engine::Vector2 size = viewport->rect().size();
    const engine::Vector2 tile = PanelsRT[at]->anchoredPosition();
    // Moves the content by the distance between the tile and the middle of the view. With a view
    // of 800 by 200 and a tile at (1000, -100), x is 400 - 1000 = -600 and y is -100 + 100 = 0.
    contentPanel->SetAnchoredPosition({size.x * 0.5f - tile.x, -size.y * 0.5f - tile.y});
}

// Goes by selectedWeaponId, so while an unowned weapon is previewed this is still the last
// equipped one.
SO_Weapon* UiWeaponStore::EquippedWeapon() const {
    if (!SoWeapons || selectedWeaponId < 0 ||
        selectedWeaponId >= static_cast<int>(SoWeapons->SoWeapons.size())) {
        return nullptr;
    }
    return SoWeapons->SoWeapons[static_cast<std::size_t>(selectedWeaponId)].get();
}

namespace {

// The rows and the upgrade button of one stat, with the weapon's level and upgrade table.
template <class Table>
int NextPrice(const Table& table, int index, int maxIndex) {
    if (table.empty()) {
        return 0;
    }
    // Entry n holds the price of reaching level n: at level 2 with a maximum of 5, entry 3 is
    // read. At the maximum the index stays there, and a table shorter than the maximum gives its
    // last entry. maxIndex must not be negative, or the clamp has no valid range.
    const int next = std::clamp(index + 1, 0, maxIndex);
    return table[static_cast<std::size_t>(std::min(next, static_cast<int>(table.size()) - 1))].Price;
}

template <class Stat>
void ShowSpec(const std::vector<engine::Ref<BarWeaponSpec>>& rows, UiUpgradeSpec* button, const Stat& stat,
              int price, int maxIndex) {
    for (const auto& row : rows) {
        if (row) {
            row->FncUpdateSpecs(stat.Index, static_cast<float>(stat.Current), static_cast<float>(stat.Top),
                                static_cast<float>(stat.Total));
        }
    }
    if (button != nullptr) {
        // The price goes first because FncUpgradeMaxedOut blanks it at the top level; swapped, a
        // maxed-out stat would show a price again.
        button->FncUpdatePrice(price);
        button->FncUpgradeMaxedOut(stat.Index >= maxIndex);
    }
}

} // namespace

void UiWeaponStore::SetupFillOrSlotBar() {
    WeaponStatRows::ForEachRow(weaponSpecBars,
                               [this](BarWeaponSpec& row) { row.ShowSpecsCanvasGroup(useSpecSlots); });
    if (useSpecSlots) {
        InstantiateSpecSlots();
    }
}

void UiWeaponStore::InstantiateSpecSlots() {
    SO_Weapon* weapon = EquippedWeapon();
    // One count serves the rows of all the stats, taken from the length of the equipped weapon's
    // damage table: five damage entries ask for five slots. Without an equipped weapon it is 0.
    WeaponStatRows::InstantiateSlots(
        weaponSpecBars,
        weapon != nullptr ? static_cast<int>(weapon->WeaponUpgrades.DamageUpgrades.size()) : 0);
}

// Levels and values are those of weaponId, while the upgrade prices come from the equipped
// weapon's tables. For an owned weapon the two are the same, as SelectWeapon equips it first.
void UiWeaponStore::UpdateWeaponSpecs(int weaponId) {
    SO_Weapon* equipped = EquippedWeapon();
    if (!SoWeapons || equipped == nullptr || weaponId < 0 || weaponId >= weaponsCount) {
        return;
    }
    SO_Weapons::WeaponStatValues specs;
    try {
        specs = SoWeapons->GetWeaponSpecs(weaponId);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UiWeaponStore: no specs for the weapon shown: ") + e.what());
        // Leaves the rows as they were rather than filling them with defaults.
        return;
    }
    const int top = SoWeapons->MaxSpecIndex;
    const SO_Weapon::StructWeaponUpgrades& tables = equipped->WeaponUpgrades;
    ShowSpec(weaponSpecBars.Damage, weaponSpecBars.DamageSpec.get(), specs.Damage,
             NextPrice(tables.DamageUpgrades, specs.Damage.Index, top), top);
    ShowSpec(weaponSpecBars.Stability, weaponSpecBars.StabilitySpec.get(), specs.Stability,
             NextPrice(tables.StabilityUpgrades, specs.Stability.Index, top), top);
    ShowSpec(weaponSpecBars.Magazine, weaponSpecBars.MagazineSpec.get(), specs.Magazine,
             NextPrice(tables.MagazineUpgrades, specs.Magazine.Index, top), top);
    ShowSpec(weaponSpecBars.Scope, weaponSpecBars.ScopeSpec.get(), specs.Scope,
             NextPrice(tables.ScopeUpgrades, specs.Scope.Index, top), top);
}

void UiWeaponStore::UpdateWeaponSpecSlots() {
    if (SO_Weapon* weapon = EquippedWeapon()) {
        WeaponStatRows::FillSlots(weaponSpecBars, weapon->ClsWeaponSpecIndexes);
    }
}

// Prepares the purchase that BtnBuyWeaponUpgrade carries out: the type, the target level and its
// price are kept in members, so this has to run before the buy button is used.
void UiWeaponStore::BtnShowBuyWeaponUpgradePnl(UpgradeTypes type) {
    upgradeType = type;
    SO_Weapon* weapon = EquippedWeapon();
    if (weapon != nullptr && SoWeapons) {
        const int top = SoWeapons->MaxSpecIndex;
        const SO_Weapon::ClassWeaponSpecIndexes& levels = weapon->ClsWeaponSpecIndexes;
        const SO_Weapon::StructWeaponUpgrades& tables = weapon->WeaponUpgrades;
        // Sets level and price from the same next index, so what is paid matches what is granted.
        // At level 2 with a maximum of 5, specIndex becomes 3 and the price is that of entry 3.
        auto price = [&](const auto& table, int index) {
            specIndex = std::clamp(index + 1, 0, top);
            upgradePrice = NextPrice(table, index, top);
        };
        switch (type) {
        case UpgradeTypes::Damage:
            price(tables.DamageUpgrades, levels.DamageIndex);
            break;
        case UpgradeTypes::Stability:
            price(tables.StabilityUpgrades, levels.StabilityIndex);
            break;
        case UpgradeTypes::Magazine:
            price(tables.MagazineUpgrades, levels.MagazineIndex);
            break;
        case UpgradeTypes::Scope:
            price(tables.ScopeUpgrades, levels.ScopeIndex);
            break;
        case UpgradeTypes::None:
            break;
        }
    }
    if (Texts.SpecUpgradePrice) {
        Texts.SpecUpgradePrice->SetText(std::to_string(upgradePrice));
    }
}

void UiWeaponStore::BtnBuyWeaponUpgrade() {
    SO_Weapon* weapon = EquippedWeapon();
    if (weapon == nullptr) {
        return;
    }
    SetCanvas(Canvases.BuyWeaponUpgrade, false);
    // The coins and the level change together, and reach storage, before any screen is touched.
    if (!Spend(upgradePrice)) {
        return;
    }
    // A reference, so the new level lands in the weapon itself and SaveNow below can store it.
    SO_Weapon::ClassWeaponSpecIndexes& levels = weapon->ClsWeaponSpecIndexes;
    switch (upgradeType) {
    case UpgradeTypes::Damage:
        // Stores the target level worked out when the panel opened instead of adding one, so
        // repeating the assignment cannot raise the level further.
        levels.DamageIndex = specIndex;
        break;
    case UpgradeTypes::Stability:
        levels.StabilityIndex = specIndex;
        break;
    case UpgradeTypes::Magazine:
        levels.MagazineIndex = specIndex;
        break;
    case UpgradeTypes::Scope:
        levels.ScopeIndex = specIndex;
        break;
    case UpgradeTypes::None:
        break;
    }
    SaveNow();
    SetCanvas(Canvases.PurchaseSuccessful, true);
    PlayTransactionSound();
    // Reads the specs again, so the rows show the new level and the button shows the next price or
    // the maxed-out sign.
    UpdateWeaponSpecs(selectedWeaponId);
}

void UiWeaponStore::SetCanvas(const engine::Ref<engine::Canvas>& canvas, bool on) {
    if (canvas) {
        canvas->SetEnabled(on);
    }
}

void UiWeaponStore::SetHandler(const engine::Ref<CanvasGroupHandler>& handler, bool on) {
    if (handler) {
        handler->FncEnable(on);
    }
}

// Fills all the labels that show the same value and skips entries that are not set.
void UiWeaponStore::SetLabels(const std::vector<engine::Ref<engine::Text>>& labels, const std::string& text) {
    for (const auto& label : labels) {
        if (label) {
            label->SetText(text);
        }
    }
}

} // namespace KorvelScripts
