/*
 * Builds the in-level screens out of engine objects and writes pointers to their parts into the
 * HUD component and the orchestrator, which drive them during play. Build makes the HUD component
 * first, because the helpers take it by reference and fill its fields as they go. The gameplay
 * canvas comes next, since the duel's score bar is later hung on its root, and the touch controls
 * come before the briefing, which keeps a pointer to their rig. Most screens start disabled or
 * inactive and wait for the game logic to show them. Button and slider callbacks hold a Ref to
 * their target and test it before each call, so input does nothing once the target is gone.
 */
#include "content/scenes/GameplayHud.h"

#include "content/scenes/DuelPanels.h"
#include "content/scenes/HudArt.h"
#include "content/scenes/HudPanels.h"
#include "content/scenes/TouchControlSet.h"
#include "content/scenes/TouchControlsSwitch.h"
#include "content/scenes/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "levels/TextTyper.h"
#include "levels/Timer.h"
#include "ui/UiGamePlay.h"

#include <exception>
#include <string>
#include <vector>

namespace hunt::content::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// The scope's picture is a little taller than the screen, so its black edge meets the bars.
constexpr float kScopeSize = 724.0f;
// Controls that only some kinds of level offer; the level's control set brings its own back.
const std::vector<std::string> kOptionalControls = {"Move", "Jump", "Zoom"};

// Top right, beside the targets: the on-screen pause (game time keeps running behind it).
void BuildPauseButton(KorvelScripts::UiGamePlay& hud, Transform* t) {
    // The callback runs long after this function has returned, so it keeps a Ref it can test
    // rather than the bare reference.
    engine::Ref<KorvelScripts::UiGamePlay> self(&hud);
    // The offset of -228 is the targets panel's -16, less its width of 200 and a gap of 12.
    // Widening that panel means moving this button too.
    UiKit::MakeButton(
        UiKit::Place("Pause Button", t, {1.0f, 1.0f}, {-228, -16}, {74, 74}), "II", 34,
        [self] {
            if (self) {
                self->PauseBtn();
            }
        },
        UiKit::kShade);
}

// Right, above the zoom steps and clear of the scope's dark sides: the crossbow for a rewarded video.
void BuildCrossbowButton(KorvelScripts::UiGamePlay& hud, KorvelScripts::GamePlayManager& orchestrator,
                         Transform* t) {
    engine::Ref<KorvelScripts::GamePlayManager> self(&orchestrator);
    RectTransform* rect = UiKit::Place("Crossbow Button", t, {1.0f, 0.5f}, {-16, 200}, {200, 60});
    // The button gets no caption of its own, because the caption and the ad tag are placed
    // separately at its two ends. The caption ends at 12 + 130 = 142 and the tag begins at 200 - 8
    // - 44 = 148, so a longer caption box would run into the tag.
    UiKit::RewardedButton(rect, "", 0, [self] {
        if (self) {
            self->OnRewardCrossbowWatched();
        }
    });
    UiKit::Label(UiKit::Place("Caption", rect->transform(), {0.0f, 0.5f}, {12, 0}, {130, 40}), "CROSSBOW", 20,
                 engine::TextAnchor::MiddleLeft);
    RectTransform* tag = UiKit::Place("Ad Tag", rect->transform(), {1.0f, 0.5f}, {-8, 0}, {44, 30});
    UiKit::Picture(tag, UiKit::kAccent);
    UiKit::Label(UiKit::Fill("Text", tag->transform()), "AD", 18, engine::TextAnchor::MiddleCenter,
                 Color(0.1f, 0.08f, 0.02f, 1.0f));
    hud.uiButtons.CrossbowBtn = rect->gameObject();
}

// Bottom left, above the health bar: the weapon's rewarded skins, one button in view at a time,
// scrolling by itself.
void BuildSkinRewards(KorvelScripts::UiGamePlay& hud, Transform* t) {
    constexpr float kButtonHeight = 140.0f;
    RectTransform* holder =
        UiKit::Place("Skin Reward Holder", t, {0.0f, 0.0f}, {16, 64}, {132, kButtonHeight});
    UiKit::Picture(holder, UiKit::kShade);
    // The mask cuts the column to the holder's area. A reward button is exactly as high as the
    // holder, so at rest one button fills the view and its neighbours are clipped; changing one
    // height without the other would break that.
    RectTransform* viewport = UiKit::Fill("Viewport", holder->transform());
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // The height of zero is only a starting value: the size fitter below sets it from what the
    // layout group asks for. Anchoring at the top makes the column grow downwards.
    RectTransform* content = UiKit::Place("Content", viewport->transform(), {0.5f, 1.0f}, {0, 0}, {132, 0});
    auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The layout group only stacks the buttons. With height control and forced expansion both off,
    // they keep their own 140 units instead of being squeezed or stretched.
    column->SetChildControlHeight(false);
    column->SetChildForceExpandHeight(false);
    auto* fit = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fit->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* bar =
        UiKit::Place("Scrollbar", holder->transform(), {1.0f, 0.5f}, {0, 0}, {4, kButtonHeight});
    // This scrollbar gets no picture or handle here, so it serves as a value and not as something
    // to drag. The scroll rect follows it, and the HUD receives it as verticalScroll to move the
    // list.
    auto* scrollbar = bar->gameObject()->AddComponent<engine::Scrollbar>();
    scrollbar->SetDirection(engine::Scrollbar::Direction::BottomToTop);
    auto* scroll = holder->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetVerticalScrollbar(scrollbar);
    hud.uiButtons.verticalScroll = scrollbar;
    hud.uiButtons.SkinRewardHolder = holder->gameObject();

    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    engine::Ref<KorvelScripts::UiGamePlay> self(&hud);
    // Makes the reward buttons for one weapon of a set, in the order of its reward skins, so a
    // button's place in the returned list is also the index its callback passes on. A missing set
    // or an index past the end gives an empty list: with a single sniper in the set, list(snipers,
    // 1) stops at 1 >= 1.
    auto list = [&](KorvelScripts::SO_Weapons* weapons, std::size_t weapon) {
        std::vector<engine::Ref<engine::Button>> buttons;
        if (weapons == nullptr || weapon >= weapons->SoWeapons.size()) {
            return buttons;
        }
        const auto& skins = weapons->SoWeapons[weapon]->SoSkin_Reward;
        // At most five skins get a button. A weapon with seven reward skins offers indices 0 to 4
        // and the last two are left out.
        for (int n = 0; n < static_cast<int>(skins.size()) && n < 5; ++n) {
            RectTransform* rect =
                UiKit::Place(skins[static_cast<std::size_t>(n)]->name(), content->transform(), {0.5f, 1.0f},
                             {0, 0}, {124, kButtonHeight});
            // The index is captured by value, so each button keeps its own number. A captured
            // reference would point at a loop variable that no longer exists when the button is
            // pressed.
            engine::Button* button = UiKit::RewardedButton(rect, "", 0, [self, n] {
                if (self) {
                    self->ChangeActiveGunSkinOnReward(n);
                }
            });
            engine::Image* swatch = UiKit::Picture(
                UiKit::Place("Skin", rect->transform(), {0.5f, 1.0f}, {0, -8}, {108, 76}), Color::white);
            swatch->SetSprite(skins[static_cast<std::size_t>(n)]->SkinButton);
            UiKit::Label(UiKit::Place("Caption", rect->transform(), {0.5f, 0.0f}, {0, 26}, {120, 28}),
                         skins[static_cast<std::size_t>(n)]->Name, 20, engine::TextAnchor::MiddleCenter);
            UiKit::Label(UiKit::Place("Ad", rect->transform(), {0.5f, 0.0f}, {0, 4}, {120, 22}), "FREE  AD",
                         16, engine::TextAnchor::MiddleCenter, UiKit::kAccent);
            // All four lists share the one content column, up to twenty buttons together. Each
            // starts inactive so that the column stays empty until one weapon's buttons are
            // switched on.
            rect->gameObject()->SetActive(false);
            buttons.emplace_back(button);
        }
        return buttons;
    };
    // Without the global state both sets are null, and the four lists below simply come out empty.
    KorvelScripts::SO_Weapons* snipers = state ? state->SoWeaponsCollection.Snipers.get() : nullptr;
    KorvelScripts::SO_Weapons* shotguns = state ? state->SoWeaponsCollection.Shotguns.get() : nullptr;
    hud.uiButtons.SkinRewardSniper0 = list(snipers, 0);
    hud.uiButtons.SkinRewardSniper1 = list(snipers, 1);
    hud.uiButtons.SkinRewardShrtGun0 = list(shotguns, 0);
    hud.uiButtons.SkinRewardShrtGun1 = list(shotguns, 1);
}

// The on-screen controls' rig with the sets a level's rules choose from.
GameObject* BuildTouchControls(KorvelScripts::UiGamePlay& hud) {
    GameObject* rig = UiKit::CanvasObject("TouchControls", 5);
    auto* canvas = rig->GetComponent<engine::Canvas>();
    rig->AddComponent<TouchControlsSwitch>()->canvas = canvas;
    // The optional controls are hidden once, before any set exists. A control that a new set
    // should offer to its own levels alone has to be named in kOptionalControls as well, or it is
    // not among those hidden here.
    TouchControlSet::HideOptionalControls(kOptionalControls);
    // A set is just a list of control names on an inactive child of the rig. Jump, for example, is
    // hidden above and named by PlayerMovable but not by PlayerStatic, so a level using
    // PlayerStatic goes without it.
    auto set = [rig](const std::string& name, std::vector<std::string> controls) {
        GameObject* go = GameObject::Create(name, rig->transform());
        go->AddComponent<TouchControlSet>()->controls = std::move(controls);
        go->SetActive(false);
        return go;
    };
    hud.clsPlayerUiSets.PlayerMovable = set("PlayerMovable", {"Move", "Jump"});
    hud.clsPlayerUiSets.PlayerStatic = set("PlayerStatic", {"Zoom"});
    // The empty list is deliberate: this set brings none of the optional controls back.
    hud.clsPlayerUiSets.PlayerMachine = set("PlayerMachine", {});
    hud.uiCanvases.TouchControlsUi = canvas;
    rig->SetActive(false);
    return rig;
}

// Both views of the same canvas object, neither of them owned. Build parents the duel's score bar
// to the root and passes the Canvas component on to the level sets.
struct GameplayCanvas {
    GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

// Lays out the in-level HUD, then publishes its parts: pictures and labels to the HUD component,
// the timer, zoom slider and root to the orchestrator. The widgets are all made before the fields
// are assigned, so a new part needs both a place in the layout and an assignment further down.
GameplayCanvas BuildGameplayCanvas(KorvelScripts::UiGamePlay& hud,
                                   KorvelScripts::GamePlayManager& orchestrator, HudArt& art) {
    GameObject* root = UiKit::CanvasObject("GamePlay Canvas", 0);
    // The bullet camera fades the whole HUD out through this group.
    root->AddComponent<engine::CanvasGroup>();
    auto* canvas = root->GetComponent<engine::Canvas>();
    // Only the Canvas component is switched off. The root object stays active, so showing the HUD
    // means enabling this component, not activating the object.
    canvas->SetEnabled(false);
    Transform* t = root->transform();

    // The scope: clear in the middle, black bars at the sides of a wide screen.
    RectTransform* scopeSides = UiKit::Fill("Scope Sides", t);
    // Each side bar starts as a full-screen rectangle and has its inner edge pulled to the centre,
    // then back out by half the scope's size less 2. That is 362 - 2 = 360 units from the middle,
    // so the bar overlaps the picture by 2 and no seam shows. On a canvas 1280 wide, each bar
    // covers the outer 280 units.
    RectTransform* left = UiKit::Fill("Left", scopeSides->transform());
    left->SetAnchorMax({0.5f, 1.0f});
    left->SetOffsetMax({-kScopeSize * 0.5f + 2.0f, 0.0f});
    RectTransform* right = UiKit::Fill("Right", scopeSides->transform());
    right->SetAnchorMin({0.5f, 0.0f});
    right->SetOffsetMin({kScopeSize * 0.5f - 2.0f, 0.0f});
    UiKit::Picture(left, Color(0, 0, 0, 1));
    UiKit::Picture(right, Color(0, 0, 0, 1));
    scopeSides->gameObject()->SetActive(false);
    RectTransform* scope = UiKit::Place("Scope", t, {0.5f, 0.5f}, {0, 0}, {kScopeSize, kScopeSize});
    engine::Image* scopeImage = UiKit::Picture(scope, Color::white);
    scopeImage->SetSprite(art.Scope());
    scope->gameObject()->SetActive(false);

    RectTransform* cross = UiKit::Place("Crosshair", t, {0.5f, 0.5f}, {0, 0}, {48, 48});
    engine::Image* crosshair = UiKit::Picture(cross, Color::white);
    crosshair->SetSprite(art.Crosshair());
    // The crosshair is hidden through its Image component, while the scope and the target marker
    // are hidden by inactive objects. Code that shows them has to undo the matching switch.
    crosshair->SetEnabled(false);

    RectTransform* marker = UiKit::Place("Target In Scope", t, {0.5f, 0.5f}, {0, -28}, {10, 10});
    engine::Image* markerImage = UiKit::Picture(marker, Color(0.95f, 0.2f, 0.15f, 1.0f));
    markerImage->SetSprite(art.Dot());
    marker->gameObject()->SetActive(false);

    // Top left: the level number and its objective.
    RectTransform* top = UiKit::Place("Objective Panel", t, {0.0f, 1.0f}, {16, -16}, {460, 74});
    UiKit::Picture(top, UiKit::kShade);
    UiKit::Label(UiKit::Place("Level Caption", top->transform(), {0.0f, 1.0f}, {12, -6}, {80, 26}), "LEVEL",
                 16, engine::TextAnchor::MiddleLeft, UiKit::kAccent);
    engine::Text* level =
        UiKit::Label(UiKit::Place("Level Index", top->transform(), {0.0f, 1.0f}, {78, -6}, {60, 26}), "", 20,
                     engine::TextAnchor::MiddleLeft, UiKit::kAccent);
    engine::Text* objective =
        UiKit::Label(UiKit::Place("Objective", top->transform(), {0.0f, 0.0f}, {12, 6}, {436, 36}), "", 24,
                     engine::TextAnchor::MiddleLeft);

    // Top right: targets still to hunt.
    RectTransform* targets = UiKit::Place("Targets Panel", t, {1.0f, 1.0f}, {-16, -16}, {200, 74});
    UiKit::Picture(targets, UiKit::kShade);
    UiKit::Label(UiKit::Place("Targets Caption", targets->transform(), {0.5f, 1.0f}, {0, -6}, {190, 24}),
                 "TARGETS", 16, engine::TextAnchor::MiddleCenter, UiKit::kAccent);
    engine::Text* counter =
        UiKit::Label(UiKit::Place("Targets Remaining", targets->transform(), {0.5f, 0.0f}, {0, 6}, {190, 38}),
                     "", 30, engine::TextAnchor::MiddleCenter);

    // Top middle: the countdown of a timed level.
    RectTransform* timerDisplay = UiKit::Place("Timer Display", t, {0.5f, 1.0f}, {0, -16}, {150, 50});
    // Empty until a timed level counts down.
    engine::Text* timerLabel = UiKit::Label(UiKit::Fill("Timer Text", timerDisplay->transform()), "", 34,
                                            engine::TextAnchor::MiddleCenter, UiKit::kAccent);

    // Bottom left: health.
    RectTransform* health = UiKit::Place("Health Bar", t, {0.0f, 0.0f}, {16, 40}, {260, 16});
    UiKit::Picture(health, UiKit::kShade);
    engine::Image* healthFill =
        UiKit::Picture(UiKit::Fill("Health Fill", health->transform()), Color(0.75f, 0.15f, 0.12f, 1));
    // A filled image is shortened by its fill amount, from 0 to 1, and not by resizing its
    // rectangle. At 0.4 the bar would show 104 of its 260 units.
    healthFill->SetType(engine::Image::Type::Filled);
    healthFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    healthFill->SetFillAmount(1.0f);

    // Right: zoom steps.
    RectTransform* zoom = UiKit::Place("Zoom Slider", t, {1.0f, 0.5f}, {-30, 0}, {24, 260});
    // A graphic receives the pointer only as a raycast target, so the track needs this for a press
    // or drag on it to reach the slider.
    UiKit::Picture(zoom, UiKit::kShade)->SetRaycastTarget(true);
    RectTransform* fillArea = UiKit::Fill("Fill Area", zoom->transform());
    RectTransform* fill = UiKit::Fill("Fill", fillArea->transform());
    UiKit::Picture(fill, Color(UiKit::kAccent.r, UiKit::kAccent.g, UiKit::kAccent.b, 0.6f));
    RectTransform* handleArea = UiKit::Fill("Handle Slide Area", zoom->transform());
    RectTransform* handle = UiKit::Place("Handle", handleArea->transform(), {0.5f, 0.5f}, {0, 0}, {34, 18});
    UiKit::Picture(handle, UiKit::kAccent);
    auto* slider = zoom->gameObject()->AddComponent<engine::Slider>();
    slider->SetDirection(engine::Slider::Direction::BottomToTop);
    // Zoom moves in whole steps, so ChangeZoom receives values such as 1.0 or 2.0. Only the lower
    // end of the range is set here; the orchestrator gets the slider itself as zoomSlider.
    slider->SetWholeNumbers(true);
    slider->SetMinValue(0.0f);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    engine::Ref<KorvelScripts::GamePlayManager> self(&orchestrator);
    // Added after the range is set, so none of the set-up above can call ChangeZoom while the
    // orchestrator's zoomSlider is still unassigned.
    slider->onValueChanged().AddListener([self](float value) {
        if (self) {
            self->ChangeZoom(value);
        }
    });

    // Bottom: the desktop controls.
    UiKit::Label(UiKit::Place("Controls Hint", t, {0.5f, 0.0f}, {0, 10}, {1240, 24}),
                 "WASD move   Mouse look   Left click fire   Right click zoom   Wheel zoom step   R reload   "
                 "Shift run   Q crossbow   Esc pause",
                 14, engine::TextAnchor::MiddleCenter, Color(1, 1, 1, 0.7f));

    BuildPauseButton(hud, t);
    BuildCrossbowButton(hud, orchestrator, t);
    BuildSkinRewards(hud, t);

    hud.uiCanvases.GamePlay = canvas;
    hud.uiImages.Scope = scopeImage;
    hud.uiImages.Crosshair = crosshair;
    hud.uiImages.TargetInScope = markerImage;
    hud.uiImages.BarPlayerHealth = healthFill;
    hud.GosDependentOnZoom = scopeSides->gameObject();
    hud.uiTexts.LevelIndex = level;
    hud.uiTexts.Objective = objective;
    hud.uiTexts.TargetsRemaining = counter;
    // The HUD shows the level's objective once the briefing closes; until then it already names it.
    try {
        // BuildGameplay returns before it makes the HUD when the global state is missing, so the
        // instance exists by the time this runs. What can be absent is the selection, and that
        // ends in the catch below.
        KorvelScripts::SO_MainManager& state = *KorvelScripts::SO_MainManager::Instance();
        KorvelScripts::SO_Level& played = *state.SelectedSoLevel();
        int total = played.TotalAnimalsCount();
        // The stored index counts from zero, so the first level, index 0, is shown as 1.
        level->SetText(std::to_string(state.SelectedSoLevels->CheckedSelectedLevelIndex() + 1));
        objective->SetText(played.ObjectiveNew());
        // Nothing has been hunted yet, so both halves show the total: a level with five animals
        // reads "5 / 5".
        counter->SetText(std::to_string(total) + " / " + std::to_string(total));
    } catch (const std::exception&) {
        // No level selected: the labels stay empty until one is played.
    }
    orchestrator.txtTimer = timerLabel;
    orchestrator.timer = timerDisplay->gameObject();
    orchestrator.zoomSlider = slider;
    // Puts the whole HUD on the orchestrator's list of objects to disable. Build adds the
    // navigation canvas to the same list afterwards.
    orchestrator.GosWhichYouWantTo_Disable.emplace_back(root);
    return {root, canvas};
}

// Builds the briefing panel and its typer. The typer sits on the canvas root and not on the panel,
// so the object it runs on stays active while the panel itself is hidden.
KorvelScripts::TextTyper* BuildBriefing(GameObject* touchControls) {
    GameObject* root = UiKit::CanvasObject("Briefing Canvas", 10);
    auto* typer = root->AddComponent<KorvelScripts::TextTyper>();
    Transform* t = root->transform();

    RectTransform* panel = UiKit::Place("Instructions", t, {0.0f, 0.5f}, {40, -30}, {560, 540});
    UiKit::Picture(panel, UiKit::kPanel);
    Transform* p = panel->transform();
    UiKit::Label(UiKit::Place("Title", p, {0.5f, 1.0f}, {0, -24}, {500, 44}), "MISSION BRIEFING", 32,
                 engine::TextAnchor::MiddleCenter, UiKit::kAccent);
    UiKit::Picture(UiKit::Place("Rule", p, {0.5f, 1.0f}, {0, -76}, {500, 2}), UiKit::kAccent);
    engine::Text* description =
        UiKit::Label(UiKit::Place("Description", p, {0.5f, 1.0f}, {0, -96}, {500, 300}), "", 26,
                     engine::TextAnchor::UpperLeft);
    // Mission texts vary in length. Wrapping breaks them inside the 500 unit column, which leaves
    // 30 units on each side of the 560 wide panel.
    description->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    UiKit::Label(UiKit::Place("Reward Caption", p, {0.0f, 0.0f}, {30, 120}, {200, 40}), "REWARD", 24,
                 engine::TextAnchor::MiddleLeft, UiKit::kAccent);
    engine::Text* reward = UiKit::Label(UiKit::Place("Reward", p, {0.0f, 0.0f}, {150, 120}, {200, 40}), "",
                                        28, engine::TextAnchor::MiddleLeft);

    RectTransform* button = UiKit::Place("Continue", p, {0.5f, 0.0f}, {0, 30}, {260, 64});
    engine::Image* face = UiKit::Picture(button, UiKit::kButton);
    // The button is assembled by hand here, so its face has to be made a raycast target
    // explicitly; without that the press would not register.
    face->SetRaycastTarget(true);
    auto* press = button->gameObject()->AddComponent<engine::Button>();
    press->SetTargetGraphic(face);
    UiKit::Label(UiKit::Fill("Text", button->transform()), "CONTINUE", 28, engine::TextAnchor::MiddleCenter);
    engine::Ref<KorvelScripts::TextTyper> self(typer);
    press->onClick().AddListener([self] {
        if (self) {
            self->DeActive();
        }
    });
    // The button has its own inactive state besides the panel's, so the panel can appear first and
    // Continue can follow separately.
    button->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(false);

    typer->textComp = description;
    typer->txtReward = reward;
    typer->Instructions = panel->gameObject();
    typer->button = button->gameObject();
    typer->TouchControlsRig = touchControls;
    return typer;
}

} // namespace

// Creates the screens in dependency order and hands the orchestrator its script references at the
// very end, when the HUD's fields have been filled. The caller gets the same objects through
// Parts, to wire the level sets to them.
GameplayHud::Parts GameplayHud::Build(KorvelScripts::GamePlayManager& orchestrator) {
    Parts parts;
    GameObject* hudObject = GameObject::Create("UiGamePlay");
    // The art component shares the HUD's object and therefore its lifetime. It is made before the
    // canvas because the scope, crosshair and marker take their sprites from it.
    auto* art = hudObject->AddComponent<HudArt>();
    auto* hud = hudObject->AddComponent<KorvelScripts::UiGamePlay>();
    parts.hud = hud;

    GameplayCanvas gameplay = BuildGameplayCanvas(*hud, orchestrator, *art);
    parts.gameplayCanvas = gameplay.canvas;

    // Nothing is placed on this canvas here. It goes out through Parts, and each level set's
    // manager receives it as cnvHudNavigation.
    GameObject* navigation = UiKit::CanvasObject("HUD Navigation Canvas", 1);
    navigation->SetActive(false);
    parts.hudNavigation = navigation;
    orchestrator.GosWhichYouWantTo_Disable.emplace_back(navigation);

    GameObject* touchControls = BuildTouchControls(*hud);
    HudPanels::BuildPause(*hud);
    HudPanels::BuildPrePanels(*hud);
    HudPanels::BuildEnableWifi(*hud);
    HudPanels::BuildLoading(*hud);
    DuelPanels::Build(*hud, gameplay.root->transform());

    parts.briefing = BuildBriefing(touchControls);
    parts.countdown = GameObject::Create("Countdown")->AddComponent<KorvelScripts::Timer>();

    hud->timerScript = parts.countdown;
    // Without the global state, ModesLevels keeps its default value.
    if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
        hud->ModesLevels = HudPanels::ModesOf(*state);
    }
    // Scripts.Timer is the countdown component, not to be confused with orchestrator.timer, which
    // is the on-screen display set along with the gameplay canvas.
    orchestrator.Scripts.UiGamePlay = hud;
    orchestrator.Scripts.TextTyper = parts.briefing;
    orchestrator.Scripts.Timer = parts.countdown;
    return parts;
}

} // namespace hunt::content::scenes
