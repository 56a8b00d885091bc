/*
 * Builds the result screen in a hidden state and wires it to one screen controller, which is left
 * to reveal the pass or the fail side. The controller is created first, since the builders write
 * the canvases, panels, rows, stars and buttons they make into its fields. Control comes back the
 * other way: buttons hold a checked reference to the controller and call its methods. The reward
 * total is shared, as one text and one counter serve both the total row and the doubled reward.
 */
#include "content/scenes/ResultScene.h"

#include "content/scenes/HudArt.h"
#include "content/scenes/HudPanels.h"
#include "content/scenes/UiKit.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/MainManager.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_URL.h"
#include "framework/SceneLoader.h"
#include "ui/UiCounterEffect.h"
#include "ui/UiGamePlay.h"
#include "ui/UiResultStars.h"
#include "ui/UiScoreEntity.h"

#include <functional>
#include <string>

namespace hunt::content::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using KorvelScripts::UiGamePlay;

const Color kBackground(0.07f, 0.11f, 0.08f, 1.0f);
const Color kStarOn(1.0f, 0.8f, 0.2f, 1.0f);
const Color kStarOff(0.2f, 0.22f, 0.2f, 1.0f);
const Color kFail(0.82f, 0.22f, 0.16f, 1.0f);
// How fast the result rows roll up to their values.
constexpr float kRowCountSpeed = 7.0f;
// The double reward's roll from the total to twice the total.
constexpr float kDoubleCountSpeed = 9.0f;
// The rows' values appear one after another.
constexpr float kRowDelays[] = {0.0f, 0.4f, 0.8f};

// One reward row: caption at the left, value at the right; its events roll the value up from 0.
KorvelScripts::UiScoreEntity* Row(const std::string& name, Transform* parent, float y,
                                  const std::string& caption, float startDelay, bool counts, int fontSize) {
    RectTransform* rect = UiKit::Place(name, parent, {0.5f, 1.0f}, {0, y}, {560, 56});
    UiKit::Picture(rect, UiKit::kShade);
    auto* row = rect->gameObject()->AddComponent<KorvelScripts::UiScoreEntity>();
    row->label = caption;
    row->startDelay = startDelay;
    // The text starts blank; the caption itself is kept in the row's label field above.
    row->txtLabel = UiKit::Label(UiKit::Place("Label", rect->transform(), {0.0f, 0.5f}, {20, 0}, {320, 50}),
                                 "", fontSize, TextAnchor::MiddleLeft);
    // Anchored and aligned to the right edge, so a growing number extends leftward and the last
    // digits of the rows stay in line.
    engine::Text* value =
        UiKit::Label(UiKit::Place("Value", rect->transform(), {1.0f, 0.5f}, {-20, 0}, {220, 50}), "",
                     fontSize, TextAnchor::MiddleRight, UiKit::kAccent);
    row->txtValue = value;
    // A row that does not count gets no counter and no listener, so its counter field stays unset;
    // code that uses the field must know which kind of row it has.
    if (counts) {
        auto* counter = value->gameObject()->AddComponent<KorvelScripts::UiCounterEffect>();
        counter->countSpeed = kRowCountSpeed;
        row->sUiCounterEffect = counter;
        engine::Ref<KorvelScripts::UiScoreEntity> self(row);
        // The roll starts from the row's own enable event. The listener goes through a checked
        // reference, so an event that comes after the row is gone does nothing.
        row->ultOnEnableEvents.AddListener([self] {
            if (self) {
                self->ShowCounterEffect();
            }
        });
    }
    return row;
}

KorvelScripts::UiResultStars* Stars(Transform* parent, HudArt& art) {
    RectTransform* rect = UiKit::Place("Stars", parent, {0.5f, 1.0f}, {0, -92}, {420, 130});
    auto* stars = rect->gameObject()->AddComponent<KorvelScripts::UiResultStars>();
    for (int i = 0; i < 3; ++i) {
        // Gives -130, 0 and 130 for the three slots, centred on the parent.
        float x = (static_cast<float>(i) - 1.0f) * 130.0f;
        // The middle star is larger. Half of 126 plus half of 104 is 115, so 15 units remain
        // between neighbours at the 130 spacing.
        float size = i == 1 ? 126.0f : 104.0f;
        RectTransform* slot =
            UiKit::Place("Slot " + std::to_string(i), rect->transform(), {0.5f, 0.5f}, {x, 0}, {size, size});
        UiKit::Picture(slot, kStarOff)->SetSprite(art.Star());
        // Three layers: the dark slot stays visible as the unearned star, the holder is the
        // switch, and the bright star inside is left active so that it appears as soon as its
        // holder is turned on.
        RectTransform* holder = UiKit::Fill("Star Holder " + std::to_string(i), slot->transform());
        RectTransform* star = UiKit::Fill("Star", holder->transform());
        UiKit::Picture(star, kStarOn)->SetSprite(art.Star());
        holder->gameObject()->SetActive(false);
        // The two lists run in parallel: entry i of each belongs to slot i, so they must be filled
        // together and in order.
        stars->StarHolders.emplace_back(holder->gameObject());
        stars->stars.emplace_back(star->gameObject());
    }
    return stars;
}

// Turns a controller method without arguments into a button callback. The controller is held by a
// checked reference rather than by the reference passed in, so a press after it is gone does
// nothing.
std::function<void()> Call(UiGamePlay& hud, void (UiGamePlay::*action)()) {
    engine::Ref<UiGamePlay> self(&hud);
    return [self, action] {
        if (self) {
            (self.get()->*action)();
        }
    };
}

void BuildPassCanvas(UiGamePlay& hud, HudArt& art) {
    GameObject* root = UiKit::CanvasObject("LevelPass Canvas", 10);
    // The pass side is hidden twice, by a disabled canvas and by an inactive panel. Both have to
    // be switched on before anything shows, and the fail side follows the same rule.
    root->GetComponent<engine::Canvas>()->SetEnabled(false);
    RectTransform* panel =
        UiKit::Place("Level_Complete_Panel", root->transform(), {0.5f, 0.5f}, {0, 0}, {680, 680});
    hud.uiCanvases.Level_Complete_Panel = UiKit::Picture(panel, UiKit::kPanel);
    panel->gameObject()->SetActive(false);
    Transform* p = panel->transform();
    UiKit::Label(UiKit::Place("Title", p, {0.5f, 1.0f}, {0, -18}, {640, 70}), "MISSION COMPLETE", 50,
                 TextAnchor::MiddleCenter, UiKit::kAccent);
    hud.clsScripts.UiResultStars = Stars(p, art);

    // Rows are 56 high: the step of 66 leaves a gap of 10 between the first two, and the step of
    // 76 sets the total apart by 20.
    hud.clsResultScores.LevelReward = Row("LevelReward", p, -250, "Mission reward", kRowDelays[0], true, 28);
    hud.clsResultScores.AnimalsHunted =
        Row("AnimalsHunted", p, -316, "Animals hunted", kRowDelays[1], false, 28);
    KorvelScripts::UiScoreEntity* total = Row("GrandTotal", p, -392, "TOTAL", kRowDelays[2], true, 36);
    hud.clsResultScores.GrandTotal = total;
    // The controller gets the total row's own text and counter rather than copies, so a doubled
    // reward rolls in the same place where the total was shown.
    hud.uiTexts.TotalReward = total->txtValue;
    hud.uiCounterEffect = total->sUiCounterEffect;
    // Replaces the speed of 7 that Row has just set with 9, for whatever rolls on this shared
    // counter. The counter exists because the total row was made with counting on.
    total->sUiCounterEffect->countSpeed = kDoubleCountSpeed;

    // Watching a video pays the reward again; each completed video pays once.
    engine::Ref<UiGamePlay> self(&hud);
    RectTransform* twice = UiKit::Place("BtnDoubleReward", p, {0.5f, 1.0f}, {0, -470}, {420, 64});
    // One test of the reference covers both calls, which run in this order within a single
    // callback.
    hud.uiButtons.BtnDoubleReward = UiKit::RewardedButton(twice, "DOUBLE REWARD  (AD)", 28, [self] {
        if (self) {
            self->DoubleRewardBtn();
            self->DoubleRewardReceived();
        }
    });
    UiKit::MakeButton(UiKit::Place("Home", p, {0.0f, 0.0f}, {30, 36}, {180, 76}), "HOME", 30,
                      Call(hud, &UiGamePlay::MainMenuBtn), UiKit::kSecondary);
    UiKit::MakeButton(UiKit::Place("Restart", p, {0.5f, 0.0f}, {0, 36}, {180, 76}), "RESTART", 30,
                      Call(hud, &UiGamePlay::RestartLevelBtn), UiKit::kSecondary);
    RectTransform* next = UiKit::Place("NextlevelBtn", p, {1.0f, 0.0f}, {-30, 36}, {200, 76});
    UiKit::MakeButton(next, "NEXT", 34, Call(hud, &UiGamePlay::NextLevelBtn));
    // Stored as the object, not the button component, so the controller can show or hide the whole
    // button.
    hud.uiButtons.NextlevelBtn = next->gameObject();
    // Written out as a lambda because this method takes an argument, and Call accepts methods
    // without any.
    UiKit::MakeButton(
        UiKit::Place("Rate", p, {1.0f, 1.0f}, {-14, -14}, {64, 44}), "RATE", 16,
        [self] {
            if (self) {
                self->FncShowRateUsCanvas(true);
            }
        },
        UiKit::kSecondary);
    hud.uiCanvases.LevelPass = root->GetComponent<engine::Canvas>();
}

void BuildFailCanvas(UiGamePlay& hud) {
    GameObject* root = UiKit::CanvasObject("LevelFail Canvas", 10);
    root->GetComponent<engine::Canvas>()->SetEnabled(false);
    RectTransform* panel =
        UiKit::Place("Level_Fail_Panel", root->transform(), {0.5f, 0.5f}, {0, 0}, {640, 420});
    hud.uiCanvases.Level_Fail_Panel = UiKit::Picture(panel, UiKit::kPanel);
    panel->gameObject()->SetActive(false);
    Transform* p = panel->transform();
    UiKit::Label(UiKit::Place("Title", p, {0.5f, 1.0f}, {0, -24}, {600, 70}), "MISSION FAILED", 50,
                 TextAnchor::MiddleCenter, kFail);
    UiKit::Picture(UiKit::Place("Rule", p, {0.5f, 1.0f}, {0, -100}, {560, 2}), kFail);
    engine::Text* line = UiKit::Label(UiKit::Place("Message", p, {0.5f, 1.0f}, {0, -120}, {560, 120}),
                                      "The hunt did not go your way. Steady your aim and try again.", 28,
                                      TextAnchor::MiddleCenter);
    // The message is too long for one line at this size, so it wraps inside its 560 unit box
    // instead of running past the panel.
    line->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    // Two 220 wide buttons centred 130 to either side of the middle leave 20 each way, a gap of
    // 40.
    UiKit::MakeButton(UiKit::Place("Home", p, {0.5f, 0.0f}, {-130, 40}, {220, 80}), "HOME", 32,
                      Call(hud, &UiGamePlay::MainMenuBtn), UiKit::kSecondary);
    UiKit::MakeButton(UiKit::Place("Restart", p, {0.5f, 0.0f}, {130, 40}, {220, 80}), "RESTART", 32,
                      Call(hud, &UiGamePlay::RestartLevelBtn));
    hud.uiCanvases.LevelFail = root->GetComponent<engine::Canvas>();
}

void BuildResult() {
    GameObject::Create("MainManager")->AddComponent<KorvelScripts::MainManager>();
    GameObject::Create("SceneLoader")->AddComponent<KorvelScripts::SceneLoader>();
    auto* camera = GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBackground);
    // An empty mask draws no scene layers, so this camera serves to clear the screen to the
    // background colour.
    camera->SetCullingMask(0);

    GameObject* hudObject = GameObject::Create("UiGamePlay");
    // The art sits on the same object as the controller, so the two live and go together.
    auto* art = hudObject->AddComponent<HudArt>();
    auto* hud = hudObject->AddComponent<UiGamePlay>();
    // Without a state asset the controller keeps its default mode, and the screen is still built.
    if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
        hud->ModesLevels = HudPanels::ModesOf(*state);
    }
    hud->soRateUsUrl = engine::Resources::Load<KorvelScripts::SO_URL>("Url_RateUs");
    BuildPassCanvas(*hud, *art);
    BuildFailCanvas(*hud);
    HudPanels::BuildRateUs(*hud);
    HudPanels::BuildLoading(*hud);
}

} // namespace

void RegisterResultScene() {
    engine::SceneManager::RegisterBuildScene(kResultIndex, kResultName, BuildResult);
}

} // namespace hunt::content::scenes
