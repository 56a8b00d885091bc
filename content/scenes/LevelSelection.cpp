/*
 * Builds the screens between the main menu and the weapon store: a grid of mode tiles and, for
 * each mode that has a level set, a list canvas of its own. A tile's click hides the grid and
 * shows its list, the list's continue button asks the list component for the store, and back
 * buttons lead the other way. The code here only lays out widgets and wires references; the
 * components it attaches receive the sets, texts and overlays they work on. The level button is a
 * prefab that has to be registered before a list makes buttons from it.
 */
#include "content/scenes/LevelSelection.h"

#include "content/scenes/MenuWidgets.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/MainManager.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "ui/BtnHandler.h"
#include "ui/BtnLevel.h"
#include "ui/BtnLevel_ProHunt.h"
#include "ui/BtnMode.h"
#include "ui/UiLevelsHandler.h"
#include "ui/UiProHuntLevelsHandler.h"

#include <string>
#include <vector>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using KorvelScripts::SO_Levels;
using KorvelScripts::StructEnableDisableGos;
using namespace menu;

constexpr float kLevelButtonSize = 150.0f;

// A mode of the tile grid: its set, its title, and the set and passed count that unlock it.
struct ModeTile {
    // Also tells the modes apart: a tile without a set is left out, and the gazelle set selects
    // the list of animals instead of the plain level list.
    Ref<SO_Levels> set;
    const char* title;
    // Empty for a mode that is open from the start; the title and count after it then stay "" and
    // 0.
    Ref<SO_Levels> unlockedBy;
    const char* unlockedByTitle;
    int passedNeeded;
};

// A group on `rect` shown or hidden as a whole.
engine::CanvasGroup* Group(engine::RectTransform* rect, bool on) {
    // The object itself stays active and only its group changes. Raycasts are switched along with
    // the alpha, because an invisible overlay that still blocked them would swallow taps meant for
    // the button.
    auto* group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(on ? 1.0f : 0.0f);
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
    return group;
}

GameObject* BuildLevelButton() {
    // Made without a parent, since the button is a prefab; the list that uses it supplies the
    // holder.
    engine::RectTransform* rect =
        Box(kLevelButtonPrefab, nullptr, {0.0f, 1.0f}, {0.0f, 0.0f}, {kLevelButtonSize, kLevelButtonSize});
    // Centred, so the list's focus puts the selected button in the middle of the view.
    rect->SetPivot({0.5f, 0.5f});
    GameObject* go = rect->gameObject();
    auto* face = go->AddComponent<engine::Image>();
    face->SetColor(kTile);
    auto* button = go->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    // The list's row does not stretch its children, so these preferred sizes are what keeps each
    // button at 150 by 150.
    auto* layout = go->AddComponent<engine::LayoutElement>();
    layout->SetPreferredWidth(kLevelButtonSize);
    layout->SetPreferredHeight(kLevelButtonSize);
    auto* level = go->AddComponent<KorvelScripts::BtnLevel>();
    engine::RectTransform* open = Cover("Unlocked", rect->transform(), 6.0f);
    Paint(open, kOpen);
    level->sttCanvasGroups.cgUnlocked = Group(open, true);
    engine::RectTransform* selected = Cover("Selected", rect->transform());
    Paint(selected, kAccent);
    // Inset by 8 units, so the accent colour behind it remains visible as a frame around the
    // selected button.
    Paint(Cover("Inner", selected->transform(), 8.0f), kHighlight);
    level->sttCanvasGroups.cgSelected = Group(selected, false);
    // One prefab serves every level, so the number is unknown here; the text starts empty and the
    // button's component gets the reference to it.
    level->txtLevelId = Caption(Cover("Number", rect->transform()), "", 56);
    engine::RectTransform* locked = Cover("Locked", rect->transform());
    Paint(locked, kLocked);
    Caption(Box("Padlock", locked->transform(), {0.5f, 0.0f}, {0.0f, 12.0f}, {140.0f, 34.0f}), "LOCKED", 22,
            kQuiet);
    level->sttCanvasGroups.cgLocked = Group(locked, false);
    return go;
}

// Switches `entries` through the shared switch.
void Switch(std::vector<StructEnableDisableGos> entries) {
    // `entries` is a copy, which lets callers pass a braced list and gives the shared switch a
    // named vector to work on.
    KorvelScripts::MainManager::FncEnableDisableGos(entries);
}

// A back button on `canvas` that hides it and shows `to`.
void BackButton(GameObject* canvas, GameObject* to) {
    engine::Button* back = NewButton("Back", canvas->transform(), {0.0f, 1.0f}, {30.0f, -30.0f},
                                     {160.0f, 70.0f}, "Back", kQuiet);
    auto* handler = back->gameObject()->AddComponent<KorvelScripts::BtnHandler>();
    // Pairs of an object and the state it is to take. BtnHandler keeps them for the click; nothing
    // is switched while building.
    handler->sttEnableDisableGos = {{canvas, false}, {to, true}};
}

// The continue button of a list: hidden until a level is tapped.
engine::CanvasGroup* ContinueButton(GameObject* canvas, std::function<void()> onClick) {
    engine::Button* go = NewButton("Continue", canvas->transform(), {0.5f, 0.0f}, {0.0f, 40.0f},
                                   {320.0f, 90.0f}, "Continue", kButton, 38);
    go->onClick().AddListener(std::move(onClick));
    // The group is added with its default settings. The caller stores it as `cgContinueButton`,
    // which gives the list component the means to show and hide the button.
    return go->gameObject()->AddComponent<engine::CanvasGroup>();
}

GameObject* ListCanvas(const std::string& title, GameObject* modes, engine::Text*& description) {
    // The title also names the canvas: "Club Hunt" gives "Club Hunt Levels".
    GameObject* canvas = NewCanvas(title + " Levels", 2, false);
    Paint(Cover("Backdrop", canvas->transform()), kBackdrop)->SetRaycastTarget(true);
    Caption(Box("Title", canvas->transform(), {0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 80.0f}), title, 54,
            kAccent);
    BackButton(canvas, modes);
    // Handed back through the reference parameter, because the canvas is the return value and both
    // kinds of list need this text for their own component.
    description = Caption(
        Box("Description", canvas->transform(), {0.5f, 0.5f}, {0.0f, -150.0f}, {940.0f, 110.0f}), "", 28);
    return canvas;
}

GameObject* BuildLevelList(const ModeTile& mode, GameObject* modes, GameObject* menuCanvas,
                           GameObject* store) {
    engine::Text* description = nullptr;
    GameObject* canvas = ListCanvas(mode.title, modes, description);
    auto* list = canvas->AddComponent<KorvelScripts::UiLevelsHandler>();
    list->mySoLevels = mode.set;
    list->txtDecription = description;
    // No level button is created here. The component gets the prefab, the holder and the set, and
    // the number of buttons follows from the set.
    list->instantiateLevelButtons = true;
    list->btnLevelGo = engine::Prefab(kLevelButtonPrefab);

    engine::RectTransform* view = Box("Scroll View", canvas->transform(), {0.5f, 0.5f}, {0.0f, 50.0f},
                                      {1200.0f, kLevelButtonSize + 40.0f});
    engine::RectTransform* viewport = Cover("Viewport", view->transform());
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // The faint backing is a raycast target, so a drag that starts in a gap between two buttons
    // still lands on the scroll view.
    Paint(viewport, engine::Color(0.0f, 0.0f, 0.0f, 0.25f))->SetRaycastTarget(true);
    // Starts with no width, as the number of buttons is not known yet. The height is one button of
    // 150 plus the padding of 20 above and below.
    engine::RectTransform* content =
        Box("Content", viewport->transform(), {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, kLevelButtonSize + 40.0f});
    auto* row = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(24.0f);
    row->SetPadding(engine::RectOffset{20, 20, 20, 20});
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    // Makes the content as wide as its buttons; at its starting width of 0 there would be nothing
    // to scroll. Ten buttons take 10 * 150 + 9 * 24 + 40 = 1756 units, so 556 of them lie outside
    // the 1200 wide view.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetVertical(false);
    // The holder and the panel are the same object: buttons go into the content that the scroll
    // view moves.
    list->levelButtonsHolder = content->transform();
    list->scrollRect = scroll;
    list->contentPanel = content;

    // The click keeps a Ref and tests it each time, instead of holding the bare `list` pointer, so
    // it does nothing once the reference is empty.
    Ref<KorvelScripts::UiLevelsHandler> handler(list);
    list->cgContinueButton = ContinueButton(canvas, [handler] {
        if (handler) {
            handler->FncShowWeaponStore();
        }
    });
    list->EnableWeaponStore = {{store, true}};
    // The states wanted after a finished mode: this list on and the main menu off, so that the
    // player comes back to the list.
    list->TargetModeCompletionUiGos = {{canvas, true}, {menuCanvas, false}};
    return canvas;
}

// One animal of the pro-hunt chain: its picture tile, number, stars and the passed-count border.
KorvelScripts::BtnLevel_ProHunt* AnimalButton(engine::Transform* parent, int index, const char* animal,
                                              const Ref<SO_Levels>& set, const Ref<SO_Levels>& previous) {
    // Four tiles lie centred at -420, -140, 140 and 420. Each is 240 wide, which leaves gaps of
    // 40; a fifth animal would need other numbers.
    const float x = -420.0f + 280.0f * static_cast<float>(index);
    engine::Button* button = NewButton(std::string("Animal ") + animal, parent, {0.5f, 0.5f}, {x, 60.0f},
                                       {240.0f, 240.0f}, "", kTile);
    engine::Transform* tile = button->transform();
    auto* animalButton = button->gameObject()->AddComponent<KorvelScripts::BtnLevel_ProHunt>();
    // Here the id is the place in the chain, counted from 0, not a level inside the animal's set.
    animalButton->levelId = index;
    animalButton->mySoLevels = set;
    // Empty for the first animal, which has nothing before it in the chain.
    animalButton->previousSoLevels = previous;
    engine::RectTransform* open = Cover("Unlocked", tile, 6.0f);
    animalButton->sttImages.imgUnlocked = Paint(open, kOpen);
    engine::RectTransform* selected = Cover("Selected", tile);
    animalButton->sttImages.imgSelected = Paint(selected, kAccent);
    Paint(Cover("Inner", selected->transform(), 8.0f), kHighlight);
    // Unlike the level button, this one gives its component images instead of canvas groups, so
    // the selected and locked covers start as inactive objects.
    selected->gameObject()->SetActive(false);
    Caption(Box("Name", tile, {0.5f, 1.0f}, {0.0f, -14.0f}, {220.0f, 40.0f}), animal, 30);
    animalButton->txtLevelId =
        Caption(Box("Number", tile, {0.5f, 0.5f}, {0.0f, 4.0f}, {200.0f, 80.0f}), "", 64);
    // A missing set counts as no levels: the tile then has no stars and a single border reading "0
    // / 0".
    const int count = set ? static_cast<int>(set->SoLevels.size()) : 0;
    for (int star = 0; star < count; ++star) {
        // The steps of 40 from -80 put five stars at -80, -40, 0, 40 and 80, centred on the tile.
        const float sx = -80.0f + 40.0f * static_cast<float>(star);
        engine::RectTransform* rect = Box("Star", tile, {0.5f, 0.0f}, {sx, 44.0f}, {36.0f, 36.0f});
        // The image in the list is fully transparent; the star one sees is the glyph on its child.
        animalButton->stars.push_back(Paint(rect, engine::Color(0.0f, 0.0f, 0.0f, 0.0f)));
        Caption(Cover("Glyph", rect->transform()), "\u2605", 34, kAccent);
    }
    // Runs up to and including `count`, since none passed and all passed are both possible. The
    // index equals the passed count: with five levels, entry 3 reads "3 / 5". All borders lie in
    // the same place, so they are readable only if one is shown at a time.
    for (int passed = 0; passed <= count; ++passed) {
        engine::RectTransform* rect = Box("Stars Border", tile, {0.5f, 0.0f}, {0.0f, 10.0f}, {200.0f, 30.0f});
        animalButton->starsBorders.push_back(Paint(rect, engine::Color(0.0f, 0.0f, 0.0f, 0.35f)));
        Caption(Cover("Count", rect->transform()), std::to_string(passed) + " / " + std::to_string(count),
                22);
    }
    engine::RectTransform* locked = Cover("Locked", tile);
    animalButton->sttImages.imgLocked = Paint(locked, kLocked);
    Caption(Box("Padlock", locked->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 50.0f}), "LOCKED", 30,
            kQuiet);
    locked->gameObject()->SetActive(false);
    return animalButton;
}

GameObject* BuildProHuntList(const KorvelScripts::SO_MainManager& state, GameObject* modes,
                             GameObject* store) {
    engine::Text* description = nullptr;
    GameObject* canvas = ListCanvas("Trophy Hunt", modes, description);
    auto* list = canvas->AddComponent<KorvelScripts::UiProHuntLevelsHandler>();
    list->txtDecription = description;
    // The component starts on the first animal of the chain.
    list->mySoLevels = state.SOs.ProHuntLevels_Gazelle;
    GameObject* row = Cover("Animals", canvas->transform())->gameObject();
    // The order matters: each animal is given the set before it as its predecessor, so moving an
    // entry changes which set stands before which.
    const std::pair<const char*, Ref<SO_Levels>> chain[] = {{"Gazelle", state.SOs.ProHuntLevels_Gazelle},
                                                            {"Bear", state.SOs.ProHuntLevels_Bear},
                                                            {"Ibex", state.SOs.ProHuntLevels_Ibex},
                                                            {"Lion", state.SOs.ProHuntLevels_Lion}};
    // The bound has to match both the length of `chain` and the four places AnimalButton lays out.
    for (int i = 0; i < 4; ++i) {
        Ref<SO_Levels> previous = i > 0 ? chain[i - 1].second : Ref<SO_Levels>();
        list->levelBtns.push_back(
            AnimalButton(row->transform(), i, chain[i].first, chain[i].second, previous));
    }
    Ref<KorvelScripts::UiProHuntLevelsHandler> handler(list);
    list->cgContinueButton = ContinueButton(canvas, [handler] {
        if (handler) {
            handler->FncShowWeaponStore();
        }
    });
    list->EnableWeaponStore = {{store, true}};
    list->LevelSelectionGos = {{canvas, true}};
    return canvas;
}

// A mode tile: its title, a lock overlay with what unlocks it, and a one-time unlock notice.
KorvelScripts::BtnMode* Tile(engine::Transform* parent, int index, const ModeTile& mode) {
    // Tiles fill rows of four from the top left. Index 5 falls in column 1 of row 1, which puts it
    // at (-150, -120).
    const int column = index % 4;
    const int rowIndex = index / 4;
    const Vector2 at{-450.0f + 300.0f * static_cast<float>(column),
                     110.0f - 230.0f * static_cast<float>(rowIndex)};
    engine::Button* button = NewButton(std::string("Mode ") + mode.title, parent, {0.5f, 0.5f}, at,
                                       {270.0f, 200.0f}, mode.title, kTile, 34);
    auto* tile = button->gameObject()->AddComponent<KorvelScripts::BtnMode>();
    tile->mySoLevels = mode.set;
    // Follows from the unlocking set alone. If that set is missing from the game's data, the mode
    // is not checked for a lock, whatever `passedNeeded` says.
    tile->checkLockStatus = mode.unlockedBy != nullptr;
    tile->targetSoLevelsToCheck = mode.unlockedBy;
    tile->targetCompletedLevelsCount = mode.passedNeeded;
    engine::RectTransform* locked = Cover("Locked", button->transform());
    Paint(locked, kLocked);
    // The condition is spelled out only when there is one, for example "Pass 5 levels of Club
    // Hunt" over two lines. The overlay itself is made for every tile.
    if (mode.unlockedBy) {
        Caption(Box("Needs", locked->transform(), {0.5f, 0.0f}, {0.0f, 14.0f}, {250.0f, 60.0f}),
                "Pass " + std::to_string(mode.passedNeeded) + " levels\nof " + mode.unlockedByTitle, 20,
                kQuiet);
    }
    Caption(Box("Padlock", locked->transform(), {0.5f, 1.0f}, {0.0f, -14.0f}, {250.0f, 40.0f}), "LOCKED", 26,
            kQuiet);
    // Shown by the lock check while the mode is locked.
    locked->gameObject()->SetActive(false);
    // The tile's component gets the whole overlay, so switching this one object covers the tint,
    // the padlock text and the condition together.
    tile->goLockedGraphics = locked->gameObject();
    engine::RectTransform* notice =
        Box("Unlocked Notice", button->transform(), {0.5f, 1.0f}, {0.0f, 20.0f}, {250.0f, 40.0f});
    Paint(notice, kAccent);
    Caption(Cover("Text", notice->transform()), "NEW!", 26, kBackdrop);
    // Starts hidden, like the lock overlay, and is handed over so the component can show it.
    notice->gameObject()->SetActive(false);
    tile->goUnlockedDialogOnce = notice->gameObject();
    return tile;
}

} // namespace

void RegisterLevelButtonPrefab() {
    // Registers the function under the name the lists use for their button prefab. This has to
    // happen before a list creates its first button.
    engine::Prefabs::Register(kLevelButtonPrefab, BuildLevelButton);
}

GameObject* BuildLevelSelection(GameObject* menuCanvas, GameObject* store) {
    GameObject* modes = NewCanvas("Modes", 1, false);
    Paint(Cover("Backdrop", modes->transform()), kBackdrop)->SetRaycastTarget(true);
    Caption(Box("Title", modes->transform(), {0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 80.0f}), "Choose a hunt",
            54, kAccent);
    BackButton(modes, menuCanvas);
    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    // Without the shared state there are no sets to offer; the caller still gets a usable canvas
    // with its title and back button.
    if (state == nullptr) {
        return modes;
    }
    const auto& sets = state->SOs;
    // Designer values: which mode opens after how many passed levels of which other mode.
    const ModeTile tiles[] = {
        {sets.ClubHuntLevels, "Club Hunt", {}, "", 0},
        {sets.AdventureLevels, "Adventure", {}, "", 0},
        {sets.DinoHuntLevels, "Dino Hunt", sets.ClubHuntLevels, "Club Hunt", 5},
        {sets.BirdHuntLevels, "Bird Hunt", sets.ClubHuntLevels, "Club Hunt", 10},
        {sets.MachineGunLevels, "Machine Gun", sets.AdventureLevels, "Adventure", 5},
        {sets.ChristmisHuntLevels, "Christmas", sets.AdventureLevels, "Adventure", 10},
        {sets.ProHuntLevels, "Pro Hunt", sets.ClubHuntLevels, "Club Hunt", 15},
        {sets.ProHuntLevels_Gazelle, "Trophy Hunt", {}, "", 0},
    };
    GameObject* grid = Cover("Tiles", modes->transform())->gameObject();
    int index = 0;
    for (const ModeTile& mode : tiles) {
        // A mode without a set gets neither a tile nor a list. `index` advances only for tiles
        // that are built, so the grid closes up: without Bird Hunt, Machine Gun moves from place 4
        // to place 3.
        if (!mode.set) {
            continue;
        }
        // Trophy Hunt is recognised by its set. Its tile stands for the whole chain of four
        // animals, and BuildProHuntList takes the other three sets from `state`.
        GameObject* list = mode.set == sets.ProHuntLevels_Gazelle
                               ? BuildProHuntList(*state, modes, store)
                               : BuildLevelList(mode, modes, menuCanvas, store);
        KorvelScripts::BtnMode* tile = Tile(grid->transform(), index++, mode);
        // The list is built before its tile because the click needs it. Both canvases are captured
        // as plain pointers, so they have to live as long as the tile can be clicked.
        tile->unlockedClickEvents.AddListener([modes, list] { Switch({{modes, false}, {list, true}}); });
    }
    return modes;
}

} // namespace hunt::content::scenes
