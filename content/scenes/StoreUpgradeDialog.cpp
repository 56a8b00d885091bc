/*
 * Builds the dialog that confirms a stat upgrade and returns a function that fills it for a given
 * stat. The slot prefab is registered first because the level rows spawn a copy of it, and the
 * store receives the canvas, picture and price label it works with. The returned function reads
 * the store's selected weapon when it is called, so the selection must be made before. It
 * refreshes the level rows and the step marks but neither opens the canvas nor sets the price.
 */
#include "content/scenes/StoreUpgradeDialog.h"

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/StoreWidgets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "ui/BarWeaponSpec.h"
#include "ui/UiBarWeaponStats.h"
#include "ui/UiSpecSlot.h"
#include "ui/UiWeaponStore.h"
#include "ui/UiWeaponUpgrade.h"

#include <string>
#include <vector>

namespace hunt::content::scenes {
namespace {

using namespace menu;
using namespace store;
using engine::GameObject;
using engine::Ref;
using KorvelScripts::UpgradeTypes;

// The name links the registration in BuildUpgradeDialog to the spawn in LevelRow, so both must use
// this constant.
constexpr const char* kSlotPrefab = "Ui_SpecSlot";
const engine::Vector2 kPanelSize{660.0f, 560.0f};
// Rows are 32 units high, which leaves 6 between them; four rows of 38 make the 152 units of the
// levels panel.
constexpr float kRowHeight = 38.0f;

// One level of a stat: an empty frame with its filled mark.
GameObject* BuildSlot() {
    GameObject* go = GameObject::Create("UiSpecSlot");
    engine::RectTransform::Require(go)->SetSizeDelta({44.0f, 24.0f});
    auto* slot = go->AddComponent<KorvelScripts::UiSpecSlot>();
    slot->ImgEmpty = Paint(Cover("Empty", go->transform()), kBarCeiling);
    slot->ImgFilled = Paint(Cover("Filled", go->transform(), 3.0f), kAccent);
    return go;
}

// A row of the levels panel: the stat's name, its slots and its value against the weapon's top.
Ref<KorvelScripts::BarWeaponSpec> LevelRow(engine::Transform* panel, int row, const std::string& name) {
    // Rows count downwards from the panel's top edge: row 0 sits at 0 and row 3 at -114.
    engine::RectTransform* line =
        Box(name, panel, {0.0f, 1.0f}, {0.0f, -kRowHeight * static_cast<float>(row)}, {600.0f, 32.0f});
    // The columns share the 600 units of the line: name from 0 to 150, slots from 160 to 420,
    // value from 430 to 500, slash up to 524 and top value up to 594.
    Caption(Box("Name", line->transform(), {0.0f, 0.5f}, {0, 0}, {150, 32}), name, 24, kText, false);
    auto* bar = line->gameObject()->AddComponent<KorvelScripts::BarWeaponSpec>();
    engine::RectTransform* holder = Box("Slots", line->transform(), {0.0f, 0.5f}, {160, 0}, {260, 24});
    bar->cgSpecSlotBarHolder = holder->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* layout = holder->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // With slots 44 wide and 8 apart, five take 252 of the holder's 260 units; a sixth would need
    // 304 and run over the value.
    layout->SetSpacing(8.0f);
    // The layout sets the slots' places but neither stretches nor resizes them, so they keep the
    // 44 by 24 given in BuildSlot.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    bar->SpecHolder = holder->transform();
    // The sample slot hangs under the line, not under the holder, and is switched off, so it takes
    // no place among the slots in the layout.
    GameObject* slot = engine::Prefabs::Spawn(kSlotPrefab, line->transform());
    slot->SetActive(false);
    bar->UiSpecSlot = slot;
    bar->txtCurrentSpec = Caption(Box("Value", line->transform(), {0.0f, 0.5f}, {430, 0}, {70, 32}), "0", 24);
    // Right alignment ends the number at the slash however many digits it has.
    bar->txtCurrentSpec->SetAlignment(engine::TextAnchor::MiddleRight);
    Caption(Box("Of", line->transform(), {0.0f, 0.5f}, {500, 0}, {24, 32}), "/", 24, kBarCeiling);
    bar->txtMaxSpec =
        Caption(Box("Top", line->transform(), {0.0f, 0.5f}, {524, 0}, {70, 32}), "0", 24, kBarCeiling, false);
    return bar;
}

// The steps of the stat on sale: its level now, the next one, and whether that is the top.
KorvelScripts::UiBarWeaponStats* Steps(engine::Transform* panel) {
    engine::RectTransform* strip = Box("Steps", panel, {0.5f, 0.0f}, {0.0f, 130.0f}, {420.0f, 40.0f});
    auto* steps = strip->gameObject()->AddComponent<KorvelScripts::UiBarWeaponStats>();
    const std::pair<const char*, const char*> marks[] = {
        {"Img_CurrentSpec", "Now"}, {"Img_TargetSpec", "Next"}, {"Img_MaxSpec", "Top"}};
    // Marks are 130 wide and start 145 apart, at 0, 145 and 290, so the last one ends at 420, the
    // width of the strip.
    float x = 0.0f;
    for (const auto& [id, caption] : marks) {
        engine::RectTransform* mark =
            Box(std::string(id) + " Back", strip->transform(), {0.0f, 0.5f}, {x, 0}, {130, 36});
        Paint(mark, kBarBack);
        engine::RectTransform* fill = Cover(id, strip->transform());
        // The fill is placed by fractions of the strip instead of units: the second mark runs from
        // 145 / 420, about 0.345, to 275 / 420, about 0.655. The vertical range of 0.05 to 0.95
        // gives 36 of the strip's 40 units, the same height as the plate behind it.
        fill->SetAnchorMin({x / 420.0f, 0.05f});
        fill->SetAnchorMax({(x + 130.0f) / 420.0f, 0.95f});
        engine::Image* image = Paint(fill, kHighlight);
        image->SetType(engine::Image::Type::Filled);
        image->SetFillMethod(engine::Image::FillMethod::Horizontal);
        Caption(Box(caption, strip->transform(), {0.0f, 0.5f}, {x, 0}, {130, 36}), caption, 24);
        x += 145.0f;
    }
    // No image is handed to the component in the loop, so this call has to wait until the three
    // named images hang under the strip.
    steps->GetInspectorData();
    return steps;
}

// Gives the weapon's current level for one stat. None, and a value outside the enum, ends in the 0
// at the bottom. The switch has no default, so a compiler can warn when a new stat is added to the
// enum but not here.
int LevelOf(const KorvelScripts::SO_Weapon& weapon, UpgradeTypes type) {
    const auto& levels = weapon.ClsWeaponSpecIndexes;
    switch (type) {
    case UpgradeTypes::Damage:
        return levels.DamageIndex;
    case UpgradeTypes::Stability:
        return levels.StabilityIndex;
    case UpgradeTypes::Magazine:
        return levels.MagazineIndex;
    case UpgradeTypes::Scope:
        return levels.ScopeIndex;
    case UpgradeTypes::None:
        break;
    }
    return 0;
}

} // namespace

std::function<void(UpgradeTypes)> BuildUpgradeDialog(KorvelScripts::UiWeaponStore* store) {
    engine::Prefabs::Register(kSlotPrefab, BuildSlot);
    // Dialog fills this pointer by reference, and the lines below use it without a test.
    GameObject* canvas = nullptr;
    engine::RectTransform* panel = Dialog("BuyWeaponUpgrade", "Upgrade this stat?", canvas, kPanelSize);
    store->Canvases.BuyWeaponUpgrade = canvas->GetComponent<engine::Canvas>();

    engine::RectTransform* levelsPanel =
        Box("Levels", panel->transform(), {0.5f, 1.0f}, {0, -110}, {600, 152});
    auto* levels = levelsPanel->gameObject()->AddComponent<KorvelScripts::UiWeaponUpgrade>();
    // Without a manager the panel has no weapon set for now; the returned function assigns the
    // store's own set before it selects a weapon.
    if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
        levels->soWeapons = state->SOs.Weapons;
    }
    auto& bars = levels->weaponSpecBars;
    // The numbers are the rows' places from the top; each stat's list gets one bar.
    bars.Damage.push_back(LevelRow(levelsPanel->transform(), 0, "Damage"));
    bars.Stability.push_back(LevelRow(levelsPanel->transform(), 1, "Stability"));
    bars.Magazine.push_back(LevelRow(levelsPanel->transform(), 2, "Magazine"));
    bars.Scope.push_back(LevelRow(levelsPanel->transform(), 3, "Scope"));

    store->Images.ImgBuyWeaponUpgrade =
        Paint(Box("Picture", panel->transform(), {0.5f, 0.5f}, {-130, -50}, {120, 70}), kText);
    store->Texts.SpecUpgradePrice =
        Caption(Box("Price", panel->transform(), {0.5f, 0.5f}, {90, -50}, {260, 70}), "0", 44);
    KorvelScripts::UiBarWeaponStats* steps = Steps(panel->transform());

    // Confirm calls the store and gets no closing toggle of its own here, unlike Cancel, which
    // just switches the canvas off.
    DialogButton(panel, "Confirm", 130.0f, "Upgrade", kButton)
        ->onClick()
        .AddListener(OnStore(store, [](auto& s) { s.BtnBuyWeaponUpgrade(); }));
    Toggles(DialogButton(panel, "Cancel", -130.0f, "Cancel", kQuiet), canvas, false);

    // The returned function may be kept longer than the dialog or the store, so it holds Refs and
    // tests them on each call.
    Ref<KorvelScripts::UiWeaponUpgrade> levelsRef(levels);
    Ref<KorvelScripts::UiBarWeaponStats> stepsRef(steps);
    Ref<KorvelScripts::UiWeaponStore> storeRef(store);
    return [levelsRef, stepsRef, storeRef](UpgradeTypes type) {
        KorvelScripts::UiWeaponStore* s = storeRef.get();
        KorvelScripts::SO_Weapons* set = s != nullptr ? s->SoWeapons.get() : nullptr;
        // A null store also leaves `set` null, so the first test guards the reads of `s` after it.
        // An index below 0 or past the list ends the call with the dialog unchanged.
        if (set == nullptr || s->selectedWeaponId < 0 ||
            s->selectedWeaponId >= static_cast<int>(set->SoWeapons.size())) {
            return;
        }
        if (KorvelScripts::UiWeaponUpgrade* panel = levelsRef.get()) {
            // The order matters: the set has to be in place before a weapon is selected from it,
            // and the selection before the bars are refreshed.
            panel->soWeapons = set;
            panel->FncSelectWeapon(s->selectedWeaponId);
            panel->UpdateWeaponSpecs();
        }
        const KorvelScripts::SO_Weapon* weapon =
            set->SoWeapons[static_cast<std::size_t>(s->selectedWeaponId)].get();
        // An entry of the list may be empty, in which case the step marks stay as they were.
        if (KorvelScripts::UiBarWeaponStats* bar = stepsRef.get(); bar != nullptr && weapon != nullptr) {
            const int level = LevelOf(*weapon, type);
            // The flags stand for now, next and top. With a MaxSpecIndex of 5, level 3 gives 1, 1,
            // 0; level 4 gives 1, 1, 1, as the next step is the last; level 5 gives 1, 0, 1, as no
            // step is left.
            bar->FncEnable(1, level < set->MaxSpecIndex ? 1 : 0, level + 1 >= set->MaxSpecIndex ? 1 : 0);
        }
    };
}

} // namespace hunt::content::scenes
