#include "content/scenes/GameplayHud.h"

#include "content/scenes/HudArt.h"
#include "content/scenes/TouchControlsSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/TextTyper.h"
#include "levels/Timer.h"
#include "ui/UiGamePlay.h"

#include <exception>
#include <string>

namespace hunt::content::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

const Vector2 kReference{1280.0f, 720.0f};
const Color kPanel(0.05f, 0.07f, 0.06f, 0.82f);
const Color kAccent(0.93f, 0.74f, 0.32f, 1.0f);
const Color kButton(0.55f, 0.38f, 0.12f, 1.0f);
const Color kShade(0.0f, 0.0f, 0.0f, 0.45f);
// The scope's picture is a little taller than the screen, so its black edge meets the bars.
constexpr float kScopeSize = 724.0f;

GameObject* CanvasObject(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    scaler->SetMatchWidthOrHeight(1.0f);
    return go;
}

// A UI object under `parent`, its anchor and pivot at `anchor`, offset by `position`.
RectTransform* Place(const std::string& name, Transform* parent, const Vector2& anchor,
                     const Vector2& position, const Vector2& size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// A UI object stretched over its parent.
RectTransform* Fill(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

engine::Image* Picture(RectTransform* rect, const Color& color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(RectTransform* rect, const std::string& text, int size, engine::TextAnchor alignment,
                    const Color& color = Color::white) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

struct GameplayCanvas {
    GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

GameplayCanvas BuildGameplayCanvas(KorvelScripts::UiGamePlay& hud,
                                   KorvelScripts::GamePlayManager& orchestrator, HudArt& art) {
    GameObject* root = CanvasObject("GamePlay Canvas", 0);
    root->AddComponent<engine::GraphicRaycaster>();
    // The bullet camera fades the whole HUD out through this group.
    root->AddComponent<engine::CanvasGroup>();
    auto* canvas = root->GetComponent<engine::Canvas>();
    canvas->SetEnabled(false);
    Transform* t = root->transform();

    // The scope: clear in the middle, black bars at the sides of a wide screen.
    RectTransform* scopeSides = Fill("Scope Sides", t);
    RectTransform* left = Fill("Left", scopeSides->transform());
    left->SetAnchorMax({0.5f, 1.0f});
    left->SetOffsetMax({-kScopeSize * 0.5f + 2.0f, 0.0f});
    RectTransform* right = Fill("Right", scopeSides->transform());
    right->SetAnchorMin({0.5f, 0.0f});
    right->SetOffsetMin({kScopeSize * 0.5f - 2.0f, 0.0f});
    Picture(left, Color(0, 0, 0, 1));
    Picture(right, Color(0, 0, 0, 1));
    scopeSides->gameObject()->SetActive(false);
    RectTransform* scope = Place("Scope", t, {0.5f, 0.5f}, {0, 0}, {kScopeSize, kScopeSize});
    engine::Image* scopeImage = Picture(scope, Color::white);
    scopeImage->SetSprite(art.Scope());
    scope->gameObject()->SetActive(false);

    RectTransform* cross = Place("Crosshair", t, {0.5f, 0.5f}, {0, 0}, {48, 48});
    engine::Image* crosshair = Picture(cross, Color::white);
    crosshair->SetSprite(art.Crosshair());
    crosshair->SetEnabled(false);

    RectTransform* marker = Place("Target In Scope", t, {0.5f, 0.5f}, {0, -28}, {10, 10});
    engine::Image* markerImage = Picture(marker, Color(0.95f, 0.2f, 0.15f, 1.0f));
    markerImage->SetSprite(art.Dot());
    marker->gameObject()->SetActive(false);

    // Top left: the level number and its objective.
    RectTransform* top = Place("Objective Panel", t, {0.0f, 1.0f}, {16, -16}, {460, 74});
    Picture(top, kShade);
    Label(Place("Level Caption", top->transform(), {0.0f, 1.0f}, {12, -6}, {80, 26}), "LEVEL", 16,
          engine::TextAnchor::MiddleLeft, kAccent);
    engine::Text* level = Label(Place("Level Index", top->transform(), {0.0f, 1.0f}, {78, -6}, {60, 26}), "",
                                20, engine::TextAnchor::MiddleLeft, kAccent);
    engine::Text* objective = Label(Place("Objective", top->transform(), {0.0f, 0.0f}, {12, 6}, {436, 36}),
                                    "", 24, engine::TextAnchor::MiddleLeft);

    // Top right: targets still to hunt.
    RectTransform* targets = Place("Targets Panel", t, {1.0f, 1.0f}, {-16, -16}, {200, 74});
    Picture(targets, kShade);
    Label(Place("Targets Caption", targets->transform(), {0.5f, 1.0f}, {0, -6}, {190, 24}), "TARGETS", 16,
          engine::TextAnchor::MiddleCenter, kAccent);
    engine::Text* counter =
        Label(Place("Targets Remaining", targets->transform(), {0.5f, 0.0f}, {0, 6}, {190, 38}), "", 30,
              engine::TextAnchor::MiddleCenter);

    // Top middle: the countdown of a timed level.
    RectTransform* timerDisplay = Place("Timer Display", t, {0.5f, 1.0f}, {0, -16}, {150, 50});
    // Empty until a timed level counts down.
    engine::Text* timerLabel = Label(Fill("Timer Text", timerDisplay->transform()), "", 34,
                                     engine::TextAnchor::MiddleCenter, kAccent);

    // Bottom left: health.
    RectTransform* health = Place("Health Bar", t, {0.0f, 0.0f}, {16, 40}, {260, 16});
    Picture(health, kShade);
    engine::Image* healthFill =
        Picture(Fill("Health Fill", health->transform()), Color(0.75f, 0.15f, 0.12f, 1));
    healthFill->SetType(engine::Image::Type::Filled);
    healthFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    healthFill->SetFillAmount(1.0f);

    // Right: zoom steps.
    RectTransform* zoom = Place("Zoom Slider", t, {1.0f, 0.5f}, {-30, 0}, {24, 260});
    Picture(zoom, kShade)->SetRaycastTarget(true);
    RectTransform* fillArea = Fill("Fill Area", zoom->transform());
    RectTransform* fill = Fill("Fill", fillArea->transform());
    Picture(fill, Color(kAccent.r, kAccent.g, kAccent.b, 0.6f));
    RectTransform* handleArea = Fill("Handle Slide Area", zoom->transform());
    RectTransform* handle = Place("Handle", handleArea->transform(), {0.5f, 0.5f}, {0, 0}, {34, 18});
    Picture(handle, kAccent);
    auto* slider = zoom->gameObject()->AddComponent<engine::Slider>();
    slider->SetDirection(engine::Slider::Direction::BottomToTop);
    slider->SetWholeNumbers(true);
    slider->SetMinValue(0.0f);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    engine::Ref<KorvelScripts::GamePlayManager> self(&orchestrator);
    slider->onValueChanged().AddListener([self](float value) {
        if (self) {
            self->ChangeZoom(value);
        }
    });

    // Bottom: the desktop controls.
    Label(Place("Controls Hint", t, {0.5f, 0.0f}, {0, 10}, {1240, 24}),
          "WASD move   Mouse look   Left click fire   Right click zoom   Wheel zoom step   R reload   "
          "Shift run   Q crossbow   Esc free the mouse",
          14, engine::TextAnchor::MiddleCenter, Color(1, 1, 1, 0.7f));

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
        KorvelScripts::SO_MainManager& state = *KorvelScripts::SO_MainManager::Instance();
        KorvelScripts::SO_Level& played = *state.SelectedSoLevel();
        int total = played.TotalAnimalsCount();
        level->SetText(std::to_string(state.SelectedSoLevels->selectedLevelIndex + 1));
        objective->SetText(played.ObjectiveNew());
        counter->SetText(std::to_string(total) + " / " + std::to_string(total));
    } catch (const std::exception&) {
        // No level selected: the labels stay empty until one is played.
    }
    orchestrator.txtTimer = timerLabel;
    orchestrator.timer = timerDisplay->gameObject();
    orchestrator.zoomSlider = slider;
    orchestrator.GosWhichYouWantTo_Disable.emplace_back(root);
    return {root, canvas};
}

KorvelScripts::TextTyper* BuildBriefing(GameObject* touchControls) {
    GameObject* root = CanvasObject("Briefing Canvas", 10);
    root->AddComponent<engine::GraphicRaycaster>();
    auto* typer = root->AddComponent<KorvelScripts::TextTyper>();
    Transform* t = root->transform();

    RectTransform* panel = Place("Instructions", t, {0.0f, 0.5f}, {40, -30}, {560, 540});
    Picture(panel, kPanel);
    Transform* p = panel->transform();
    Label(Place("Title", p, {0.5f, 1.0f}, {0, -24}, {500, 44}), "MISSION BRIEFING", 32,
          engine::TextAnchor::MiddleCenter, kAccent);
    Picture(Place("Rule", p, {0.5f, 1.0f}, {0, -76}, {500, 2}), kAccent);
    engine::Text* description = Label(Place("Description", p, {0.5f, 1.0f}, {0, -96}, {500, 300}), "", 26,
                                      engine::TextAnchor::UpperLeft);
    description->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    Label(Place("Reward Caption", p, {0.0f, 0.0f}, {30, 120}, {200, 40}), "REWARD", 24,
          engine::TextAnchor::MiddleLeft, kAccent);
    engine::Text* reward = Label(Place("Reward", p, {0.0f, 0.0f}, {150, 120}, {200, 40}), "", 28,
                                 engine::TextAnchor::MiddleLeft);

    RectTransform* button = Place("Continue", p, {0.5f, 0.0f}, {0, 30}, {260, 64});
    engine::Image* face = Picture(button, kButton);
    face->SetRaycastTarget(true);
    auto* press = button->gameObject()->AddComponent<engine::Button>();
    press->SetTargetGraphic(face);
    Label(Fill("Text", button->transform()), "CONTINUE", 28, engine::TextAnchor::MiddleCenter);
    engine::Ref<KorvelScripts::TextTyper> self(typer);
    press->onClick().AddListener([self] {
        if (self) {
            self->DeActive();
        }
    });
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

GameplayHud::Parts GameplayHud::Build(KorvelScripts::GamePlayManager& orchestrator) {
    Parts parts;
    GameObject* hudObject = GameObject::Create("UiGamePlay");
    auto* art = hudObject->AddComponent<HudArt>();
    auto* hud = hudObject->AddComponent<KorvelScripts::UiGamePlay>();
    parts.hud = hud;

    GameplayCanvas gameplay = BuildGameplayCanvas(*hud, orchestrator, *art);
    parts.gameplayCanvas = gameplay.canvas;

    GameObject* navigation = CanvasObject("HUD Navigation Canvas", 1);
    navigation->SetActive(false);
    parts.hudNavigation = navigation;
    orchestrator.GosWhichYouWantTo_Disable.emplace_back(navigation);

    GameObject* touchControls = GameObject::Create("TouchControls");
    touchControls->AddComponent<TouchControlsSwitch>();
    touchControls->SetActive(false);

    parts.briefing = BuildBriefing(touchControls);
    parts.countdown = GameObject::Create("Countdown")->AddComponent<KorvelScripts::Timer>();

    orchestrator.Scripts.UiGamePlay = hud;
    orchestrator.Scripts.TextTyper = parts.briefing;
    orchestrator.Scripts.Timer = parts.countdown;
    return parts;
}

} // namespace hunt::content::scenes
