#include "content/scenes/WeaponStorePanel.h"

#include "content/scenes/MenuWidgets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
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
const engine::Color kBarBack{0.10f, 0.14f, 0.11f, 1.0f};
const engine::Color kBarCeiling{0.33f, 0.40f, 0.34f, 1.0f};
const engine::Color kGlow{0.95f, 0.76f, 0.30f, 0.55f};

// Calls `action` on the store while it lives.
std::function<void()> OnStore(UiWeaponStore* store, std::function<void(UiWeaponStore&)> action) {
    Ref<UiWeaponStore> ref(store);
    return [ref, action] {
        if (UiWeaponStore* s = ref.get()) {
            action(*s);
        }
    };
}

// A button that switches `canvas` on or off (through the shared button component, with its sound).
void Toggles(engine::Button* button, GameObject* canvas, bool on) {
    button->gameObject()->AddComponent<KorvelScripts::BtnHandler>()->sttEnableDisableGos = {{canvas, on}};
}

KorvelScripts::CanvasGroupHandler* Handler(GameObject* go) {
    go->AddComponent<engine::CanvasGroup>();
    return go->AddComponent<KorvelScripts::CanvasGroupHandler>();
}

// The store's weapon tile: a face, the weapon's picture and the glow of the shown one.
GameObject* BuildWeaponTile() {
    GameObject* go = GameObject::Create("Btn_Weapon");
    auto* rect = engine::RectTransform::Require(go);
    rect->SetSizeDelta({150.0f, 96.0f});
    go->AddComponent<engine::Image>()->SetColor(kTile);
    Paint(Cover("Bg", go->transform(), 4.0f), kBackdrop);
    engine::Image* picture = Paint(Cover("Weapon", go->transform(), 12.0f), kText);
    engine::Image* glow = Paint(Cover("Glow", go->transform(), -6.0f), kGlow);
    glow->SetEnabled(false);
    auto* tile = go->AddComponent<KorvelScripts::BtnWeapon>();
    tile->GetInspectorData();
    tile->imgWeapon = picture;
    tile->imgSelectedGlow = glow;
    picture->SetRaycastTarget(false);
    go->GetComponent<engine::Image>()->SetRaycastTarget(true);
    return go;
}

// A dialog canvas over the store with a message and its panel.
engine::RectTransform* Dialog(const std::string& name, const std::string& message, GameObject*& canvas) {
    canvas = NewCanvas(name, 7, false);
    Shade(canvas);
    engine::RectTransform* panel = Box("Panel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {620.0f, 360.0f});
    Paint(panel, kPanel);
    Caption(Box("Message", panel->transform(), {0.5f, 1.0f}, {0, -50.0f}, {580.0f, 80.0f}), message, 40,
            kAccent);
    return panel;
}

engine::Button* DialogButton(engine::RectTransform* panel, const std::string& name, float x,
                             const std::string& text, const engine::Color& face = kButton) {
    return NewButton(name, panel->transform(), {0.5f, 0.0f}, {x, 60.0f}, {220.0f, 80.0f}, text, face, 32);
}

void BuildDialogs(UiWeaponStore* store) {
    GameObject* canvas = nullptr;
    engine::RectTransform* buy = Dialog("BuyWeapon", "Buy this weapon?", canvas);
    store->Canvases.BuyWeapon = canvas->GetComponent<engine::Canvas>();
    store->Images.ImgBuyWeapon =
        Paint(Box("Picture", buy->transform(), {0.5f, 0.5f}, {-120, 10}, {120, 80}), kText);
    store->Texts.WeaponPrices.emplace_back(
        Caption(Box("Price", buy->transform(), {0.5f, 0.5f}, {90, 10}, {260, 70}), "0", 44));
    DialogButton(buy, "Confirm", 130.0f, "Buy")->onClick().AddListener(OnStore(store, [](auto& s) {
        s.BtnBuyWeapon();
    }));
    Toggles(DialogButton(buy, "Cancel", -130.0f, "Cancel", kQuiet), canvas, false);

    engine::RectTransform* upgrade = Dialog("BuyWeaponUpgrade", "Upgrade this stat?", canvas);
    store->Canvases.BuyWeaponUpgrade = canvas->GetComponent<engine::Canvas>();
    store->Images.ImgBuyWeaponUpgrade =
        Paint(Box("Picture", upgrade->transform(), {0.5f, 0.5f}, {-120, 10}, {120, 80}), kText);
    store->Texts.SpecUpgradePrice =
        Caption(Box("Price", upgrade->transform(), {0.5f, 0.5f}, {90, 10}, {260, 70}), "0", 44);
    DialogButton(upgrade, "Confirm", 130.0f, "Upgrade")->onClick().AddListener(OnStore(store, [](auto& s) {
        s.BtnBuyWeaponUpgrade();
    }));
    Toggles(DialogButton(upgrade, "Cancel", -130.0f, "Cancel", kQuiet), canvas, false);

    engine::RectTransform* done = Dialog("PurchaseSuccessful", "Purchase successful!", canvas);
    store->Canvases.PurchaseSuccessful = canvas->GetComponent<engine::Canvas>();
    store->Images.ImgWeaponPurchase =
        Paint(Box("Picture", done->transform(), {0.5f, 0.5f}, {0, 10}, {160, 100}), kText);
    Toggles(DialogButton(done, "Ok", 0.0f, "OK"), canvas, false);

    engine::RectTransform* poor = Dialog("NotEnoughCash", "Not enough coins", canvas);
    store->Canvases.NotEnoughCash = canvas->GetComponent<engine::Canvas>();
    Caption(Box("Note", poor->transform(), {0.5f, 0.5f}, {0, 10}, {560, 70}),
            "Hunt for more, or watch a video.", 28);
    engine::Button* video = DialogButton(poor, "FreeCoins", 130.0f, "+" + std::to_string(kFreeCoins), kOpen);
    Toggles(video, canvas, false);
    auto* rewarded = video->gameObject()->AddComponent<KorvelScripts::BtnRewardedAd>();
    rewarded->enmAdDisplayPoint = KorvelScripts::EnumAdDisplayPoints::WeaponStore;
    rewarded->ultRewardAdCompleteEvents.AddListener(
        OnStore(store, [](auto& s) { s.RewardReceivedEventBtn(kFreeCoins); }));
    video->onClick().AddListener([ref = Ref<KorvelScripts::BtnRewardedAd>(rewarded)] {
        if (ref) {
            ref->PerformAction();
        }
    });
    Toggles(DialogButton(poor, "Ok", -130.0f, "OK", kQuiet), canvas, false);

    engine::RectTransform* gift = Dialog("RewardReceivedPopup", "Coins received!", canvas);
    store->Canvases.RewardReceivedPopup = canvas->GetComponent<engine::Canvas>();
    Toggles(DialogButton(gift, "Ok", 0.0f, "OK"), canvas, false);
}

// One stat row: its name, the fill bar (this weapon's ceiling behind its level), the value and the
// upgrade button with its maxed-out sign.
void SpecRow(UiWeaponStore* store, Transform* parent, int row, const std::string& name,
             KorvelScripts::UpgradeTypes type, std::vector<Ref<KorvelScripts::BarWeaponSpec>>& rows,
             Ref<KorvelScripts::UiUpgradeSpec>& button, GameObject* upgradePanel) {
    engine::RectTransform* line =
        Box(name, parent, {0.5f, 1.0f}, {0.0f, -70.0f - 92.0f * static_cast<float>(row)}, {380.0f, 84.0f});
    Caption(Box("Name", line->transform(), {0.0f, 1.0f}, {10, -4}, {200, 34}), name, 26, kText, false);
    auto* bar = line->gameObject()->AddComponent<KorvelScripts::BarWeaponSpec>();
    engine::RectTransform* fill = Box("Bar", line->transform(), {0.0f, 0.0f}, {10, 10}, {230, 26});
    bar->cgFillBarHolder = fill->gameObject()->AddComponent<engine::CanvasGroup>();
    Paint(fill, kBarBack);
    auto filled = [&](const char* id, const engine::Color& colour) {
        engine::Image* image = Paint(Cover(id, fill->transform(), 3.0f), colour);
        image->SetType(engine::Image::Type::Filled);
        image->SetFillMethod(engine::Image::FillMethod::Horizontal);
        return image;
    };
    bar->imgMaxSpec = filled("Img_MaxSpec", kBarCeiling);
    bar->imgCurrentSpec = filled("Img_CurrentSpec", kAccent);
    bar->txtCurrentSpec = Caption(Box("Value", line->transform(), {0.0f, 0.0f}, {250, 4}, {70, 40}), "0", 26);
    rows.emplace_back(bar);

    auto* upgradeSpec = line->gameObject()->AddComponent<KorvelScripts::UiUpgradeSpec>();
    engine::Button* up =
        NewButton("Upgrade", line->transform(), {1.0f, 0.5f}, {-50, 0}, {96, 64}, "", kButton, 24);
    upgradeSpec->CgBtnUpgrade = Handler(up->gameObject());
    upgradeSpec->TxtUpgradePrice = up->GetComponentInChildren<engine::Text>();
    up->gameObject()->AddComponent<KorvelScripts::BtnWeaponUpgrade>()->UpgradeType = type;
    up->gameObject()->GetComponent<KorvelScripts::BtnWeaponUpgrade>()->sUiWeaponStore = store;
    Toggles(up, upgradePanel, true);
    engine::RectTransform* maxed = Box("MaxedOut", line->transform(), {1.0f, 0.5f}, {-50, 0}, {96, 64});
    Caption(maxed, "MAX", 28, kAccent);
    upgradeSpec->CgUpgradeMaxedOut = Handler(maxed->gameObject());
    button = upgradeSpec;
}

void BuildSpecs(UiWeaponStore* store, Transform* panel) {
    engine::RectTransform* column = Box("Specs", panel, {1.0f, 0.5f}, {-20.0f, 40.0f}, {400.0f, 450.0f});
    Paint(column, kPanel);
    Caption(Box("Title", column->transform(), {0.5f, 1.0f}, {0, -8}, {380, 44}), "Specs", 32, kAccent);
    store->Buttons.UpgradeWeapon = Handler(column->gameObject());
    store->Buttons.UpgradeWeapon->cgOffValues = {1.0f, false, false};
    GameObject* upgradePanel = store->Canvases.BuyWeaponUpgrade->gameObject();
    auto& bars = store->weaponSpecBars;
    using KorvelScripts::UpgradeTypes;
    SpecRow(store, column->transform(), 0, "Damage", UpgradeTypes::Damage, bars.Damage, bars.DamageSpec,
            upgradePanel);
    SpecRow(store, column->transform(), 1, "Stability", UpgradeTypes::Stability, bars.Stability,
            bars.StabilitySpec, upgradePanel);
    SpecRow(store, column->transform(), 2, "Magazine", UpgradeTypes::Magazine, bars.Magazine,
            bars.MagazineSpec, upgradePanel);
    SpecRow(store, column->transform(), 3, "Scope", UpgradeTypes::Scope, bars.Scope, bars.ScopeSpec,
            upgradePanel);
}

void BuildDetails(UiWeaponStore* store, Transform* panel) {
    engine::RectTransform* column = Box("Details", panel, {0.0f, 0.5f}, {20.0f, 40.0f}, {380.0f, 450.0f});
    Paint(column, kPanel);
    Transform* at = column->transform();
    store->Texts.WeaponNames.emplace_back(
        Caption(Box("Name", at, {0.5f, 1.0f}, {0, -14}, {360, 60}), "", 40, kAccent));
    store->Texts.WeaponDescription =
        Caption(Box("Description", at, {0.5f, 1.0f}, {0, -90}, {350, 110}), "", 26);
    store->Texts.WeaponPrices.emplace_back(
        Caption(Box("Price", at, {0.5f, 0.5f}, {0, -20}, {340, 60}), "", 44));
    engine::Button* buy = NewButton("Buy", at, {0.5f, 0.0f}, {-90, 60}, {170, 80}, "Buy", kButton, 34);
    store->Buttons.BuyWeapon = Handler(buy->gameObject());
    Toggles(buy, store->Canvases.BuyWeapon->gameObject(), true);
    engine::Button* video =
        NewButton("WatchVideo", at, {0.5f, 0.0f}, {90, 60}, {170, 80}, "Video", kOpen, 34);
    store->Buttons.WatchVideo = Handler(video->gameObject());
    video->onClick().AddListener(OnStore(store, [](auto& s) { s.WatchVideo(); }));
    engine::RectTransform* equipped = Box("Equipped", at, {0.5f, 0.0f}, {0, 60}, {340, 80});
    Caption(equipped, "Equipped", 36, kHighlight);
    store->Buttons.EquipWeapon = Handler(equipped->gameObject());
}

void BuildSkins(UiWeaponStore* store, Transform* panel) {
    engine::RectTransform* strip = Box("Skins", panel, {0.5f, 0.0f}, {0.0f, 170.0f}, {440.0f, 150.0f});
    engine::RectTransform* tiles = Box("Tiles", strip->transform(), {0.5f, 1.0f}, {0, 0}, {440, 80});
    for (int i = 0; i < kSkinTiles; ++i) {
        engine::Button* tile = NewButton("Skin " + std::to_string(i), tiles->transform(), {0.0f, 0.5f},
                                         {55.0f + 110.0f * static_cast<float>(i), 0}, {96, 70}, "", kTile);
        tile->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* skin = tile->gameObject()->AddComponent<KorvelScripts::BtnSelectSkin>();
        skin->useChildIndex = true;
        skin->imgWeapon = Paint(Cover("Picture", tile->transform(), 8.0f), kText);
        skin->imgSelectedGlow = Paint(Cover("Glow", tile->transform(), -5.0f), kGlow);
        store->btnSkins.emplace_back(skin);
    }
    store->Images.ImgWeaponSkin = nullptr;
    store->Texts.WeaponSkinPrices.emplace_back(
        Caption(Box("Price", strip->transform(), {0.5f, 0.0f}, {-150, 30}, {130, 56}), "", 30));
    engine::Button* buy =
        NewButton("BuySkin", strip->transform(), {0.5f, 0.0f}, {0, 30}, {130, 60}, "Buy", kButton, 28);
    store->Buttons.BuyWeaponSkin = Handler(buy->gameObject());
    buy->onClick().AddListener(OnStore(store, [](auto& s) { s.BuyWeaponSkinBtn(); }));
    engine::Button* video = NewButton("WatchVideoSkin", strip->transform(), {1.0f, 0.0f}, {-70, 30},
                                      {140, 60}, "Video", kOpen, 28);
    store->Buttons.WatchVideoSkin = Handler(video->gameObject());
    video->onClick().AddListener(OnStore(store, [](auto& s) { s.WatchVideoSkin(); }));
}

void BuildWeaponTiles(UiWeaponStore* store, Transform* panel) {
    engine::RectTransform* view = Box("WeaponTiles", panel, {0.5f, 0.0f}, {-90.0f, 20.0f}, {900.0f, 120.0f});
    Paint(view, kPanel)->SetRaycastTarget(true);
    view->gameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* content = Box("Content", view->transform(), {0.0f, 1.0f}, {0, 0}, {900, 120});
    content->SetPivot({0.0f, 1.0f});
    auto* layout = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(24.0f);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetVertical(false);
    store->scrollRect = scroll;
    store->contentPanel = content;
    store->WeaponsButtonsHolder = content->transform();
}

// The preview: a camera and a light on a small stage away from the menu, and the turning holder
// the models sit under.
void BuildPreview(UiWeaponStore* store, Transform* panel) {
    GameObject* stage = GameObject::Create("StoreStage");
    stage->transform()->SetPosition({0.0f, -200.0f, 0.0f});
    GameObject* eye = GameObject::Create("StoreCamera");
    eye->transform()->SetParent(stage->transform(), false);
    eye->transform()->SetLocalPosition({0.0f, 0.15f, -2.2f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(kBackdrop);
    GameObject* lamp = GameObject::Create("StoreLight");
    lamp->transform()->SetParent(stage->transform(), false);
    lamp->transform()->SetRotation(engine::Quaternion::Euler(35.0f, -40.0f, 0.0f));
    lamp->AddComponent<engine::Light>();
    GameObject* holder = GameObject::Create("WeaponsHolder");
    holder->transform()->SetParent(stage->transform(), false);
    holder->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    store->WeaponsHolder = holder->transform();

    engine::RectTransform* drag = Box("UiDragRotater", panel, {0.5f, 0.5f}, {0.0f, 60.0f}, {420.0f, 300.0f});
    Paint(drag, engine::Color(0, 0, 0, 0))->SetRaycastTarget(true);
    auto* rotater = drag->gameObject()->AddComponent<KorvelScripts::RotateObject>();
    rotater->RotationMethod = KorvelScripts::RotateObject::RotationMethods::DragOverUi;
    rotater->autoRotate = false;
    rotater->autoRotateTarget = true;
    rotater->sUiWeaponStore = store;
}

} // namespace

GameObject* BuildWeaponStore() {
    engine::Prefabs::Register("Btn_Weapon", BuildWeaponTile);
    GameObject* canvas = NewCanvas("WeaponStore", 5, false);
    auto* store = canvas->AddComponent<UiWeaponStore>();
    BuildDialogs(store);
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
    store->Texts.MoneyInBank->SetAlignment(engine::TextAnchor::MiddleRight);

    if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
        store->Weapons.Snipers = state->SoWeaponsCollection.Snipers;
        store->Weapons.Shotguns = state->SoWeaponsCollection.Shotguns;
    }
    NewButton("Snipers", at, {0.5f, 1.0f}, {-110.0f, -110.0f}, {200.0f, 60.0f}, "Rifles", kTile, 28)
        ->onClick()
        .AddListener(OnStore(store, [](auto& s) { s.ChangeSoWeapons(s.Weapons.Snipers.get()); }));
    NewButton("Shotguns", at, {0.5f, 1.0f}, {110.0f, -110.0f}, {200.0f, 60.0f}, "Shotguns", kTile, 28)
        ->onClick()
        .AddListener(OnStore(store, [](auto& s) { s.ChangeSoWeapons(s.Weapons.Shotguns.get()); }));

    BuildDetails(store, at);
    BuildSpecs(store, at);
    BuildSkins(store, at);
    BuildWeaponTiles(store, at);
    BuildPreview(store, at);

    engine::Button* play =
        NewButton("Play", at, {1.0f, 0.0f}, {-130.0f, 80.0f}, {220.0f, 110.0f}, "Hunt!", kButton, 44);
    play->onClick().AddListener([] {
        KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
        KorvelScripts::SceneLoader* loader = KorvelScripts::SceneLoader::Instance();
        if (state == nullptr || loader == nullptr || !state->SOs.Scenes) {
            return;
        }
        loader->FncLoadScene(state->SOs.Scenes->SoScenesList.at(kLoadingSceneIndex).get(), false, false);
    });
    engine::Button* back =
        NewButton("Back", at, {0.0f, 1.0f}, {110.0f, -50.0f}, {180.0f, 70.0f}, "Back", kQuiet, 32);
    Toggles(back, canvas, false);
    return canvas;
}

} // namespace hunt::content::scenes
