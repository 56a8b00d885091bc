// The UI's own cost per frame, headless: laying out and drawing a HUD of 200 elements (rows of
// buttons with labels in layout groups, bars and icons), finding what is under a pointer, and a frame
// of the game's main menu (its scroll lists and panels).

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/MainManager.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Parent must not be null. With equal anchors the size is the element's own; where the anchors
// differ, it is added to the stretch between them.
RectTransform* Rect(const std::string& name, Component* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name, parent->transform())->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// 200 graphics: 4 columns of 20 buttons (image and label each), 20 bars and 20 icons.
void BuildHud() {
    auto* root = GameObject::Create("HUD");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    // The reference resolution equals the 1280 x 720 screen the benchmarks set, so the scale is 1
    // and the sizes below are pixels.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    root->AddComponent<GraphicRaycaster>();
    for (int column = 0; column < 4; ++column) {
        // Stretched over the full height less 40, so 680 high on a 720 screen. The columns are
        // centred at x = 160, 400, 640 and 880; with a width of 220 they stay 20 apart.
        RectTransform* list =
            Rect("List", root->transform(), {0, 0}, {0, 1}, {160.0f + 240.0f * column, 0}, {220, -40});
        auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(4);
        // Twenty rows of 28 with 19 gaps of 4 take 636 of the 680 units; forced expansion would
        // spread the other 44 over the rows.
        group->SetChildForceExpandHeight(false);
        for (int row = 0; row < 20; ++row) {
            // The zero position is only a placeholder, as the layout group places the rows.
            RectTransform* item = Rect("Button", list, {0, 1}, {0, 1}, {0, 0}, {200, 28});
            item->gameObject()->AddComponent<Image>();
            item->gameObject()->AddComponent<Button>();
            item->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(28);
            auto* label =
                Rect("Label", item, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
            label->SetText("Item " + std::to_string(row));
            label->SetAlignment(TextAnchor::MiddleCenter);
        }
    }
    for (int i = 0; i < 20; ++i) {
        auto* bar = Rect("Bar", root->transform(), {1, 0}, {1, 0}, {-120, 20.0f + 30.0f * i}, {200, 20})
                        ->gameObject()
                        ->AddComponent<Image>();
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        // The fill runs from 0 for the first bar to 0.95 for the last, so the bars are drawn at
        // twenty different lengths.
        bar->SetFillAmount(0.05f * i);
        auto* icon = Rect("Icon", root->transform(), {1, 1}, {1, 1}, {-30, -30.0f - 30.0f * i}, {24, 24})
                         ->gameObject()
                         ->AddComponent<Image>();
        icon->SetType(Image::Type::Filled);
        icon->SetFillAmount(0.05f * i);
    }
}

void HudFrame(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(1280, 720);
    Renderer::Instance();
    BuildHud();
    // The first frame does the initial layout, which would otherwise be counted in the timed loop.
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        // Something changes every frame, as HUD counters do.
        engine.Step(1.0f / 60.0f);
    }
    // Four vertices make one quad, so 800 vertices would count as 200.
    state.counters["quads"] = static_cast<double>(Renderer::Instance().drawList2D().vertices().size() / 4);
}
BENCHMARK(HudFrame)->Unit(benchmark::kMicrosecond);

void PointerOverHud(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(1280, 720);
    BuildHud();
    // One frame lays the HUD out; before it the buttons of a list still share one position. The
    // timed loop then measures the lookup alone.
    engine.Step(1.0f / 60.0f);
    PointerEventData data;
    // In the middle of the second column, whose centre is at x = 160 + 240 = 400.
    data.position = {400, 500};
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        EventSystem::current()->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(PointerOverHud)->Unit(benchmark::kMicrosecond);

// The main menu (build index 1) of a fresh game, a number of frames after it opened: at first its
// scroll lists still spring into place, later it stands still.
void MainMenuFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    // Declared before the engine, so it is destroyed after it and the data folder outlasts
    // everything the engine does with it.
    hunt::test::TempFolder data;
    EngineConfig config;
    config.headless = true;
    config.dataFolder = data.path().string();
    Engine engine(config);
    hunt::content::RegisterAll();
    // The manager gets one frame to start before the menu scene is loaded, and the content must be
    // registered before either.
    GameObject::Create("Boot")->AddComponent<KorvelScripts::MainManager>();
    engine.RunFrames(1);
    SceneManager::LoadScene(1);
    engine.RunFrames(static_cast<int>(state.range(0)));
    // The count so far is taken off at the end, so refreshes from loading and warming up are left
    // out. Fifty refreshes over 200 timed frames would read 0.25 per frame.
    unsigned long long refreshes = UISystem::Get().refreshCount();
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    state.counters["layouts_per_frame"] = static_cast<double>(UISystem::Get().refreshCount() - refreshes) /
                                          static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(GameObject::All().size());
}
// The fixed count pins the window: the first run times the 200 frames after frame 30, the second
// those after frame 1200. Left to choose, the library could run the first on into the menu's
// settled state and blur the two.
BENCHMARK(MainMenuFrame)->Arg(30)->Arg(1200)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
