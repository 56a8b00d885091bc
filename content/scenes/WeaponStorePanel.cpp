/*
 * Assembles the store as one canvas around a UiWeaponStore component, the state that the builders
 * share. They create the widgets and write references into its canvases, texts, buttons, images
 * and spec bars, and clicks come back to its methods through OnStore. The order of calls matters:
 * the dialogs are built before the details and specs, which read the stored dialog canvases to
 * wire the buttons that open them. The function returned by BuildUpgradeDialog is passed on to the
 * stat rows, which call it with their own upgrade type.
 */
#include "content/scenes/WeaponStorePanel.h"

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/StorePreviewStage.h"
#include "content/scenes/StoreUpgradeDialog.h"
#include "content/scenes/StoreWidgets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Scenes.h"
#include "framework/SceneLoader.h"
#include "ui/BarWeaponSpec.h"
#include "ui/BtnHandler.h"
#include "ui/BtnRewardedAd.h"
#include "ui/BtnSelectSkin.h"
#include "ui/BtnWeapon.h"
#include "ui/BtnWeaponUpgrade.h"
#include "ui/CanvasGroupHandler.h"
#include "ui/RotateObject.h"
#include "ui/UiUpgradeSpec.h"
#include "ui/UiWeaponStore.h"

#include <functional>
#include <string>
#include <vector>

namespace hunt::content::scenes {
namespace {

using namespace menu;
using namespace store;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using KorvelScripts::UiWeaponStore;

// Build index of the loading scene, which opens the selected level's gameplay scene.
constexpr int kLoadingSceneIndex = 2;
// Skin tiles under the preview; a weapon with skins holds at least this many.
constexpr int kSkinTiles = 4;
// Coins the not-enough-coins dialog's video pays.
constexpr int kFreeCoins = 500;
// The preview window in the middle of the panel, between the details and the stats.
const engine::Vector2 kPreviewPosition{0.0f, 75.0f};
const engine::Vector2 kPreviewSize{420.0f, 250.0f};
// The camera sits close enough for the model to fill about half the window.
const engine::Vector3 kPreviewCamera{0.0f, 0.03f, -1.15f};

// The store's weapon tile: a face, the weapon's picture and the glow of the shown one.
GameObject* BuildWeaponTile() {
    GameObject* go = GameObject::Create("Btn_Weapon");
    auto* rect = engine::RectTransform::Require(go);
    rect->SetSizeDelta({150.0f, 96.0f});
    go->AddComponent<engine::Image>()->SetColor(kTile);
    Paint(Cover("Bg", go->transform(), 4.0f), kBackdrop);
    engine::Image* picture = Paint(Cover("Weapon", go->transform(), 12.0f), kText);
    engine::Image* glow = Paint(Cover("Glow", go->transform(), -6.0f), kGlow);
    // The glow starts disabled, so a new tile does not look selected before the store has chosen
    // one.
    glow->SetEnabled(false);
    auto* tile = go->AddComponent<KorvelScripts::BtnWeapon>();
    // This runs before the two assignments below, so whatever it fills in, the tile ends up with
    // the picture and glow made here.
    tile->GetInspectorData();
    tile->imgWeapon = picture;
    tile->imgSelectedGlow = glow;
    // The picture lies over most of the face. It is taken out of raycasts so that a press on it
    // reaches the tile's own image, which is made a target on the next line.
    picture->SetRaycastTarget(false);
    go->GetComponent<engine::Image>()->SetRaycastTarget(true);
    return go;
}

// Dialog writes the canvas it creates into the reused variable, so the lines after a call belong
// to that dialog until the next call replaces it. The store keeps the canvases, and the buttons
// made here mostly close them. BuildDetails relies on Canvases.BuyWeapon being set by this
// function.
void BuildDialogs(UiWeaponStore* store) {
    GameObject* canvas = nullptr;
    engine::RectTransform* buy = Dialog("BuyWeapon", "Buy this weapon?", canvas);
    store->Canvases.BuyWeapon = canvas->GetComponent<engine::Canvas>();
    store->Images.ImgBuyWeapon =
        Paint(Box("Picture", buy->transform(), {0.5f, 0.5f}, {-120, 10}, {120, 80}), kText);
    // The weapon price is shown in more than one place, so the labels are kept in a list. This one
    // goes in before the label of the details column.
    store->Texts.WeaponPrices.emplace_back(
        Caption(Box("Price", buy->transform(), {0.5f, 0.5f}, {90, 10}, {260, 70}), "0", 44));
    // Unlike Cancel, this button gets no Toggles, so the wiring here does not close the dialog
    // when the purchase is confirmed.
    DialogButton(buy, "Confirm", 130.0f, "Buy", kButton)->onClick().AddListener(OnStore(store, [](auto& s) {
        s.BtnBuyWeapon();
    }));
    Toggles(DialogButton(buy, "Cancel", -130.0f, "Cancel", kQuiet), canvas, false);

    engine::RectTransform* done = Dialog("PurchaseSuccessful", "Purchase successful!", canvas);
    store->Canvases.PurchaseSuccessful = canvas->GetComponent<engine::Canvas>();
    store->Images.ImgWeaponPurchase =
        Paint(Box("Picture", done->transform(), {0.5f, 0.5f}, {0, 10}, {160, 100}), kText);
    Toggles(DialogButton(done, "Ok", 0.0f, "OK", kButton), canvas, false);

    engine::RectTransform* poor = Dialog("NotEnoughCash", "Not enough coins", canvas);
    store->Canvases.NotEnoughCash = canvas->GetComponent<engine::Canvas>();
    Caption(Box("Note", poor->transform(), {0.5f, 0.5f}, {0, 10}, {560, 70}),
            "Hunt for more, or watch a video.", 28);
    // The label and the payout below both come from kFreeCoins: the button reads "+500" and the
    // reward handler passes 500. Changing the constant keeps the two in step.
    engine::Button* video = DialogButton(poor, "FreeCoins", 130.0f, "+" + std::to_string(kFreeCoins), kOpen);
    Toggles(video, canvas, false);
    auto* rewarded = video->gameObject()->AddComponent<KorvelScripts::BtnRewardedAd>();
    rewarded->enmAdDisplayPoint = KorvelScripts::EnumAdDisplayPoints::WeaponStore;
    // The coins are paid from the ad's completion event and not from the click, so starting a
    // video without finishing it does not run this handler.
    rewarded->ultRewardAdCompleteEvents.AddListener(
        OnStore(store, [](auto& s) { s.RewardReceivedEventBtn(kFreeCoins); }));
    // This is the second effect of the click, next to closing the dialog. The Ref is tested first,
    // because the listener belongs to the button and makes no claim on the ad component.
    video->onClick().AddListener([ref = Ref<KorvelScripts::BtnRewardedAd>(rewarded)] {
        if (ref) {
            ref->PerformAction();
        }
    });
    Toggles(DialogButton(poor, "Ok", -130.0f, "OK", kQuiet), canvas, false);

    engine::RectTransform* gift = Dialog("RewardReceivedPopup", "Coins received!", canvas);
    store->Canvases.RewardReceivedPopup = canvas->GetComponent<engine::Canvas>();
    Toggles(DialogButton(gift, "Ok", 0.0f, "OK", kButton), canvas, false);
}

// One stat row: its name, the fill bar (this weapon's ceiling behind its level), the value and the
// upgrade button with its maxed-out sign.
void SpecRow(UiWeaponStore* store, Transform* parent, int row, const std::string& name,
             KorvelScripts::UpgradeTypes type, std::vector<Ref<KorvelScripts::BarWeaponSpec>>& rows,
             Ref<KorvelScripts::UiUpgradeSpec>& button, GameObject* upgradePanel,
             const std::function<void(KorvelScripts::UpgradeTypes)>& showUpgrade) {
    // Rows hang from the top of the column, 92 units apart: y is -70, -162, -254 and -346 for rows
    // 0 to 3. With a height of 84, that leaves 8 units between neighbours.
    engine::RectTransform* line =
        Box(name, parent, {0.5f, 1.0f}, {0.0f, -70.0f - 92.0f * static_cast<float>(row)}, {380.0f, 84.0f});
    Caption(Box("Name", line->transform(), {0.0f, 1.0f}, {10, -4}, {200, 34}), name, 26, kText, false);
    auto* bar = line->gameObject()->AddComponent<KorvelScripts::BarWeaponSpec>();
    engine::RectTransform* fill = Box("Bar", line->transform(), {0.0f, 0.0f}, {10, 10}, {206, 26});
    bar->cgFillBarHolder = fill->gameObject()->AddComponent<engine::CanvasGroup>();
    Paint(fill, kBarBack);
    auto filled = [&](const char* id, const engine::Color& colour) {
        engine::Image* image = Paint(Cover(id, fill->transform(), 3.0f), colour);
        // A horizontal fill shows a value as a share of the bar's width, so the image itself need
        // not be resized.
        image->SetType(engine::Image::Type::Filled);
        image->SetFillMethod(engine::Image::FillMethod::Horizontal);
        return image;
    };
    // The two fills cover the same rectangle and later siblings draw on top, so the ceiling has to
    // be created before the current level. The other way round, the ceiling would hide the level.
    bar->imgMaxSpec = filled("Img_MaxSpec", kBarCeiling);
    bar->imgCurrentSpec = filled("Img_CurrentSpec", kAccent);
    // The value sits between the bar and the button, clear of both.
    bar->txtCurrentSpec = Caption(Box("Value", line->transform(), {0.0f, 0.0f}, {222, 6}, {60, 32}), "0", 24);
    // rows and button are references into the store's weaponSpecBars. This line and the last one
    // of the function are what make the row known to the store.
    rows.emplace_back(bar);

    auto* upgradeSpec = line->gameObject()->AddComponent<KorvelScripts::UiUpgradeSpec>();
    engine::Button* up =
        NewButton("Upgrade", line->transform(), {1.0f, 0.5f}, {-8, 0}, {84, 64}, "", kButton, 24);
    upgradeSpec->CgBtnUpgrade = Handler(up->gameObject());
    // The button was created with an empty label, and its Text child now serves as the price
    // label.
    upgradeSpec->TxtUpgradePrice = up->GetComponentInChildren<engine::Text>();
    up->gameObject()->AddComponent<KorvelScripts::BtnWeaponUpgrade>()->UpgradeType = type;
    up->gameObject()->GetComponent<KorvelScripts::BtnWeaponUpgrade>()->sUiWeaponStore = store;
    // One click has two effects: this line shows the shared upgrade dialog, and the next listener
    // fills it for the row's own stat. Without the second, the dialog would open with no stat
    // chosen by this row.
    Toggles(up, upgradePanel, true);
    // The callback is copied into the listener, because showUpgrade refers to a local of
    // BuildWeaponStore that is gone by the time of a click. Inside the lambda, fill is that copy
    // and not the bar's rectangle of the same name.
    up->onClick().AddListener([fill = showUpgrade, type] { fill(type); });
    // The sign has the same anchor, offset and size as the upgrade button, so the two overlap.
    // Each has its own handler so that one can be shown in place of the other.
    engine::RectTransform* maxed = Box("MaxedOut", line->transform(), {1.0f, 0.5f}, {-8, 0}, {84, 64});
    Caption(maxed, "MAX", 28, kAccent);
    upgradeSpec->CgUpgradeMaxedOut = Handler(maxed->gameObject());
    button = upgradeSpec;
}

void BuildSpecs(UiWeaponStore* store, Transform* panel,
                const std::function<void(KorvelScripts::UpgradeTypes)>& showUpgrade) {
    engine::RectTransform* column = Box("Specs", panel, {1.0f, 0.5f}, {-20.0f, 40.0f}, {400.0f, 450.0f});
    Paint(column, kPanel);
    Caption(Box("Title", column->transform(), {0.5f, 1.0f}, {0, -8}, {380, 44}), "Specs", 32, kAccent);
    // The handler sits on the whole column and not on one button, so its states, including the off
    // values set next, act on the title and the four rows together.
    store->Buttons.UpgradeWeapon = Handler(column->gameObject());
    store->Buttons.UpgradeWeapon->cgOffValues = {1.0f, false, false};
    // The canvas must already be stored by BuildUpgradeDialog. Calling BuildSpecs earlier would go
    // through an unset reference here.
    GameObject* upgradePanel = store->Canvases.BuyWeaponUpgrade->gameObject();
    // This has to be a reference, since the rows write into it. A copy would take the bars and
    // then be lost at the end of the function.
    auto& bars = store->weaponSpecBars;
    using KorvelScripts::UpgradeTypes;
    SpecRow(store, column->transform(), 0, "Damage", UpgradeTypes::Damage, bars.Damage, bars.DamageSpec,
            upgradePanel, showUpgrade);
    SpecRow(store, column->transform(), 1, "Stability", UpgradeTypes::Stability, bars.Stability,
            bars.StabilitySpec, upgradePanel, showUpgrade);
    SpecRow(store, column->transform(), 2, "Magazine", UpgradeTypes::Magazine, bars.Magazine,
            bars.MagazineSpec, upgradePanel, showUpgrade);
    SpecRow(store, column->transform(), 3, "Scope", UpgradeTypes::Scope, bars.Scope, bars.ScopeSpec,
            upgradePanel, showUpgrade);
}

void BuildDetails(UiWeaponStore* store, Transform* panel) {
    engine::RectTransform* column = Box("Details", panel, {0.0f, 0.5f}, {20.0f, 40.0f}, {380.0f, 450.0f});
    Paint(column, kPanel);
    Transform* at = column->transform();
    // Name, description and price start empty and wait for the store to fill them in for the shown
    // weapon.
    store->Texts.WeaponNames.emplace_back(
        Caption(Box("Name", at, {0.5f, 1.0f}, {0, -14}, {360, 60}), "", 40, kAccent));
    store->Texts.WeaponDescription =
        Caption(Box("Description", at, {0.5f, 1.0f}, {0, -90}, {350, 110}), "", 26);
    store->Texts.WeaponPrices.emplace_back(
        Caption(Box("Price", at, {0.5f, 0.5f}, {0, -20}, {340, 60}), "", 44));
    engine::Button* buy = NewButton("Buy", at, {0.5f, 0.0f}, {-90, 60}, {170, 80}, "Buy", kButton, 34);
    store->Buttons.BuyWeapon = Handler(buy->gameObject());
    // Buy spends nothing by itself: it opens the confirmation dialog, whose Confirm button calls
    // BtnBuyWeapon.
    Toggles(buy, store->Canvases.BuyWeapon->gameObject(), true);
    engine::Button* video =
        NewButton("WatchVideo", at, {0.5f, 0.0f}, {90, 60}, {170, 80}, "Video", kOpen, 34);
    store->Buttons.WatchVideo = Handler(video->gameObject());
    video->onClick().AddListener(OnStore(store, [](auto& s) { s.WatchVideo(); }));
    // The sign shares its row with the two buttons. Buy spans x from -175 to -5 and Video from 5
    // to 175, while the sign spans -170 to 170, so it must not be shown together with either of
    // them.
    engine::RectTransform* equipped = Box("Equipped", at, {0.5f, 0.0f}, {0, 60}, {340, 80});
    Caption(equipped, "Equipped", 36, kHighlight);
    store->Buttons.EquipWeapon = Handler(equipped->gameObject());
}

// The skin tiles under the preview, and the chosen skin's price with its buy and video buttons.
void BuildSkins(UiWeaponStore* store, Transform* panel) {
    engine::RectTransform* strip = Box("Skins", panel, {0.5f, 0.0f}, {0.0f, 175.0f}, {420.0f, 127.0f});
    engine::RectTransform* tiles = Box("Tiles", strip->transform(), {0.5f, 1.0f}, {0, -2}, {420, 60});
    for (int i = 0; i < kSkinTiles; ++i) {
        // The left edges are at 4, 112, 220 and 328. With a width of 92 this leaves gaps of 16,
        // and the last tile ends at 420, exactly the width of the strip. A fifth tile would not
        // fit without new numbers.
        engine::Button* tile = NewButton("Skin " + std::to_string(i), tiles->transform(), {0.0f, 0.5f},
                                         {108.0f * static_cast<float>(i) + 4.0f, 0}, {92, 56}, "", kTile);
        tile->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* skin = tile->gameObject()->AddComponent<KorvelScripts::BtnSelectSkin>();
        skin->useChildIndex = true;
        skin->imgWeapon = Paint(Cover("Picture", tile->transform(), 7.0f), kText);
        skin->imgSelectedGlow = Paint(Cover("Glow", tile->transform(), -4.0f), kGlow);
        // Tiles are appended in the order they are created, which is also their order under the
        // Tiles object, so list index and child index agree from 0 to 3. Keep it that way, as the
        // tiles have useChildIndex switched on.
        store->btnSkins.emplace_back(skin);
    }
    // This layout has no separate picture for the chosen skin. The field is null, and code that
    // uses it has to allow for that.
    store->Images.ImgWeaponSkin = nullptr;
    store->Texts.WeaponSkinPrices.emplace_back(
        Caption(Box("Price", strip->transform(), {0.0f, 0.0f}, {0, 4}, {120, 56}), "", 30));
    engine::Button* buy =
        NewButton("BuySkin", strip->transform(), {0.0f, 0.0f}, {130, 4}, {140, 56}, "Buy", kButton, 28);
    store->Buttons.BuyWeaponSkin = Handler(buy->gameObject());
    // A skin purchase calls the store directly, whereas the weapon's Buy button goes through a
    // confirmation dialog first.
    buy->onClick().AddListener(OnStore(store, [](auto& s) { s.BuyWeaponSkinBtn(); }));
    engine::Button* video =
        NewButton("WatchVideoSkin", strip->transform(), {1.0f, 0.0f}, {0, 4}, {140, 56}, "Video", kOpen, 28);
    store->Buttons.WatchVideoSkin = Handler(video->gameObject());
    video->onClick().AddListener(OnStore(store, [](auto& s) { s.WatchVideoSkin(); }));
}

void BuildWeaponTiles(UiWeaponStore* store, Transform* panel) {
    engine::RectTransform* view = Box("WeaponTiles", panel, {0.0f, 0.0f}, {20.0f, 20.0f}, {1000.0f, 120.0f});
    // The background is a raycast target so that a drag starting in a gap between tiles still
    // reaches the scroll view.
    Paint(view, kPanel)->SetRaycastTarget(true);
    // Tiles that are scrolled beyond the view would otherwise be drawn over the rest of the panel.
    view->gameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* content = Box("Content", view->transform(), {0.0f, 1.0f}, {0, 0}, {1000, 120});
    // With the pivot at the top left, a change of width leaves the left edge in place and the row
    // grows to the right.
    content->SetPivot({0.0f, 1.0f});
    auto* layout = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(24.0f);
    // With forcing and control both off, the tiles keep their own size of 150 by 96 and the group
    // just places them. Five tiles take 5 * 150 + 4 * 24 = 846 of the 1000 units, and a sixth ends
    // at 1020, so from there on the row needs scrolling.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetVertical(false);
    store->scrollRect = scroll;
    // The scrolled content and the holder for the weapon buttons are the same object, so tiles put
    // under the holder move with the scroll. No tile is created here.
    store->contentPanel = content;
    store->WeaponsButtonsHolder = content->transform();
}

// The preview: a window on the panel showing a small stage away from the menu, where the models sit
// under a holder and a drag over the window turns the one shown.
void BuildPreview(UiWeaponStore* store, Transform* panel) {
    // The stage position is not set, so the layout's default applies. The weapon browser picks its
    // own position to stay away from it, so a new default has to be checked against that one.
    StorePreviewStage::Layout layout;
    layout.pictureName = "UiDragRotater";
    layout.position = kPreviewPosition;
    layout.size = kPreviewSize;
    layout.cameraOffset = kPreviewCamera;
    engine::RawImage* window = nullptr;
    // Build returns the holder for the models and sets window to the picture on the panel, so it
    // has to run before the rotater can be attached.
    store->WeaponsHolder = StorePreviewStage::Build("StoreStage", panel, layout, window);
    auto* rotater = window->gameObject()->AddComponent<KorvelScripts::RotateObject>();
    rotater->RotationMethod = KorvelScripts::RotateObject::RotationMethods::DragOverUi;
    rotater->autoRotate = false;
    rotater->autoRotateTarget = true;
    // The rotater sits on the picture, where the drag lands, but it is given the store instead of
    // a fixed target, because the model to turn changes with the shown weapon.
    rotater->sUiWeaponStore = store;
}

} // namespace

GameObject* BuildWeaponStore() {
    // The tile is registered under its name before the store component exists, so the prefab is
    // available whenever tiles are first needed.
    engine::Prefabs::Register("Btn_Weapon", BuildWeaponTile);
    // The canvas is created switched off, and the store component is wired while it is inactive.
    // Activating it earlier could start the store with half of its references unset.
    GameObject* canvas = NewCanvas("WeaponStore", 5, false);
    auto* store = canvas->AddComponent<UiWeaponStore>();
    BuildDialogs(store);
    const std::function<void(KorvelScripts::UpgradeTypes)> showUpgrade = BuildUpgradeDialog(store);
    // Weapon and skin videos finish through separate events, so each reward reaches its own method
    // and a skin video cannot unlock a weapon by way of this wiring.
    store->ultRewardAdCompleteEvents.AddListener(OnStore(store, [](auto& s) { s.UnlockingWeaponReward(); }));
    store->ultSkinRewardAdCompleteEvents.AddListener(
        OnStore(store, [](auto& s) { s.WeaponSkinRewardBtn(); }));
    engine::RectTransform* panel = Cover("Panel", canvas->transform());
    Transform* at = panel->transform();
    Paint(Cover("Backdrop", at), kBackdrop)->SetRaycastTarget(true);
    Caption(Box("Title", at, {0.5f, 1.0f}, {0.0f, -20.0f}, {600.0f, 70.0f}), "Weapon Store", 48, kAccent);
    engine::RectTransform* purse = Box("Coins", at, {1.0f, 1.0f}, {-24.0f, -24.0f}, {260.0f, 70.0f});
    Paint(purse, kPanel);
    Paint(Box("Coin", purse->transform(), {0.0f, 0.5f}, {14.0f, 0.0f}, {44.0f, 44.0f}), kAccent);
    store->Texts.MoneyInBank =
        Caption(Box("Amount", purse->transform(), {1.0f, 0.5f}, {-16.0f, 0.0f}, {180.0f, 60.0f}), "0", 40);
    // The amount is anchored and aligned to the right, so a longer number grows to the left,
    // towards the coin.
    store->Texts.MoneyInBank->SetAlignment(engine::TextAnchor::MiddleRight);

    // The category buttons below read these two sets from the store on the click and not now.
    // Without a main manager both stay unset, and the panel is still built.
    if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
        store->Weapons.Snipers = state->SoWeaponsCollection.Snipers;
        store->Weapons.Shotguns = state->SoWeaponsCollection.Shotguns;
    }
    NewButton("Snipers", at, {0.5f, 1.0f}, {-100.0f, -100.0f}, {190.0f, 52.0f}, "Rifles", kTile, 28)
        ->onClick()
        .AddListener(OnStore(store, [](auto& s) { s.ChangeSoWeapons(s.Weapons.Snipers.get()); }));
    NewButton("Shotguns", at, {0.5f, 1.0f}, {100.0f, -100.0f}, {190.0f, 52.0f}, "Shotguns", kTile, 28)
        ->onClick()
        .AddListener(OnStore(store, [](auto& s) { s.ChangeSoWeapons(s.Weapons.Shotguns.get()); }));

    BuildDetails(store, at);
    BuildSpecs(store, at, showUpgrade);
    BuildSkins(store, at);
    BuildWeaponTiles(store, at);
    BuildPreview(store, at);

    engine::Button* play =
        NewButton("Play", at, {1.0f, 0.0f}, {-20.0f, 20.0f}, {220.0f, 110.0f}, "Hunt!", kButton, 44);
    // A skin only previewed goes back to the equipped one before the hunt.
    play->onClick().AddListener(OnStore(store, [](auto& s) { s.ReturnMeshSkinToSelectedSkinBtn(); }));
    // This listener is added after the skin reset, so with listeners run in the order they were
    // added, the skin is put back before the scene change is requested. It needs no store and
    // therefore does not go through OnStore.
    play->onClick().AddListener([] {
        KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
        KorvelScripts::SceneLoader* loader = KorvelScripts::SceneLoader::Instance();
        // If the state, the loader or the scene collection is missing, the click starts no scene
        // and the store stays open.
        if (state == nullptr || loader == nullptr || !state->SOs.Scenes) {
            return;
        }
        loader->FncLoadScene(state->SOs.Scenes->SoScenesList.at(kLoadingSceneIndex).get(), false, false);
    });
    engine::Button* back =
        NewButton("Back", at, {0.0f, 1.0f}, {20.0f, -15.0f}, {170.0f, 64.0f}, "Back", kQuiet, 32);
    // Leaving through Back needs the same reset as Play. Without it, a skin that was just being
    // tried would still be on the model after the store closes.
    back->onClick().AddListener(OnStore(store, [](auto& s) { s.ReturnMeshSkinToSelectedSkinBtn(); }));
    Toggles(back, canvas, false);
    return canvas;
}

} // namespace hunt::content::scenes
