#include "content/scenes/TutorialContent.h"

#include "content/scenes/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/SO_MainManager.h"
#include "levels/TutorialEnabler.h"
#include "levels/TutorialHandler.h"

#include <functional>
#include <memory>
#include <vector>

namespace hunt::content::scenes {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using KorvelScripts::TutorialHandler;
using namespace menu;

// One hint as the designer laid it out: when it shows, how long, whether it then waits for the
// player, what it says and where its panel sits (anchored at the top centre).
struct Hint {
    const char* name;
    float delay;
    float lifeTime;
    bool waitForInput;
    const char* text;
    Vector2 position;
};

// The menu's hints: a welcome, then the way into a hunt, which waits (leaving the menu ends it).
const std::vector<Hint>& MenuHints() {
    static const std::vector<Hint> hints = {
        {"Welcome", 1.0f, 4.0f, false, "Welcome, hunter! Your first hunts are guided.", {0.0f, -140.0f}},
        {"Play", 0.5f, 6.0f, true, "Tap PLAY, then choose a mode and a mission.", {0.0f, -140.0f}},
    };
    return hints;
}

// A level's hints. The second one waits for a move or a zoom, the third for the trigger.
const std::vector<Hint>& LevelHints() {
    static const std::vector<Hint> hints = {
        {"Briefing", 1.0f, 4.0f, false, "Read your mission, then tap CONTINUE.", {0.0f, -24.0f}},
        {"MoveAndZoom",
         0.5f,
         12.0f,
         true,
         "Walk with the left stick. Tap the scope to zoom in.",
         {0.0f, -110.0f}},
        {"Shoot", 0.5f, 10.0f, true, "Hold FIRE when the target sits in the cross.", {0.0f, -110.0f}},
        {"Hunt", 0.5f, 3.0f, false, "Hunt every target before it escapes. Good luck!", {0.0f, -110.0f}},
    };
    return hints;
}

const engine::Color kHintFace{0.05f, 0.09f, 0.06f, 0.88f};

// A tutorial object: an inactive canvas whose hint panels show and hide with their points; each
// panel's "Next" tap runs `next`.
TutorialHandler* BuildTutorial(const char* name, int sortingOrder, const std::vector<Hint>& hints, bool final,
                               const std::function<void()>& next) {
    GameObject* canvas = NewCanvas(name, sortingOrder);
    canvas->SetActive(false);
    auto* tutorial = canvas->AddComponent<TutorialHandler>();
    tutorial->isFinalTutorial = final;
    for (const Hint& hint : hints) {
        engine::RectTransform* panel =
            Box(hint.name, canvas->transform(), {0.5f, 1.0f}, hint.position, {760.0f, 76.0f});
        Paint(panel, kHintFace);
        Paint(Box("Marker", panel->transform(), {0.0f, 0.5f}, {12.0f, 0.0f}, {14.0f, 52.0f}), kAccent);
        Caption(Box("Text", panel->transform(), {0.0f, 0.5f}, {40.0f, 0.0f}, {560.0f, 70.0f}), hint.text, 26,
                kText, false);
        NewButton("Next", panel->transform(), {1.0f, 0.5f}, {-12.0f, 0.0f}, {130.0f, 56.0f}, "Next", kButton,
                  26)
            ->onClick()
            .AddListener(next);
        panel->gameObject()->SetActive(false);

        KorvelScripts::TutorialPoint& point = tutorial->tutorialPoints.emplace_back();
        point.Name = hint.name;
        point.Delay = hint.delay;
        point.LifeTime = hint.lifeTime;
        point.WaitForInput = hint.waitForInput;
        Ref<GameObject> shown(panel->gameObject());
        point.StartCallEvents.AddListener([shown] {
            if (shown) {
                shown->SetActive(true);
            }
        });
        point.EndCallEvents.AddListener([shown] {
            if (shown) {
                shown->SetActive(false);
            }
        });
    }
    return tutorial;
}

} // namespace

void BuildMenuTutorial(KorvelScripts::SO_MainManager* state) {
    auto self = std::make_shared<Ref<TutorialHandler>>();
    TutorialHandler* tutorial = BuildTutorial("Tutorial Menu", 3, MenuHints(), false, [self] {
        if (*self) {
            (*self)->PerformAction();
        }
    });
    *self = tutorial;
    auto* enabler = GameObject::Create("TutorialEnabler")->AddComponent<TutorialEnabler>();
    enabler->tutorial = tutorial->gameObject();
    enabler->soMainManager = state;
}

void BuildLevelTutorials(KorvelScripts::SO_MainManager* state) {
    auto* enabler = GameObject::Create("TutorialEnabler")->AddComponent<TutorialEnabler>();
    Ref<TutorialEnabler> show(enabler);
    auto next = [show] {
        if (show) {
            show->ShowControls();
        }
    };
    // Above the touch controls and the briefing, clear of the briefing's buttons.
    constexpr int kOrder = 11;
    enabler->TutorialClubHunt =
        BuildTutorial("Tutorial Club Hunt", kOrder, LevelHints(), true, next)->gameObject();
    enabler->TutorialAdventure =
        BuildTutorial("Tutorial Adventure", kOrder, LevelHints(), true, next)->gameObject();
    enabler->soMainManager = state;
    if (state != nullptr) {
        enabler->SoClubHuntLevels = state->SOs.ClubHuntLevels;
        enabler->SoAdventureLevels = state->SOs.AdventureLevels;
    }
}

} // namespace hunt::content::scenes
