#pragma once

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace hunt::test {

// A headless engine with an 800 x 600 screen and helpers to build UI and drive the pointer.
class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        engine::Screen::SetSize(800, 600);
        engine::UISystem::Get();
    }

    // A root overlay canvas with a ray caster.
    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        go->AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }

    // A UI object under `parent` with anchors, position and size.
    engine::RectTransform* MakeRect(const std::string& name, engine::Component* parent,
                                    engine::Vector2 anchorMin = {0.5f, 0.5f},
                                    engine::Vector2 anchorMax = {0.5f, 0.5f},
                                    engine::Vector2 anchoredPosition = {0, 0},
                                    engine::Vector2 sizeDelta = {100, 100}) {
        auto* go = engine::GameObject::Create(name, parent->transform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetAnchoredPosition(anchoredPosition);
        rect->SetSizeDelta(sizeDelta);
        return rect;
    }

    // A centred square image, a ray-cast target.
    engine::Image* MakeImage(const std::string& name, engine::Component* parent,
                             engine::Vector2 position = {0, 0}, engine::Vector2 size = {100, 100}) {
        auto* rect = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return rect->gameObject()->AddComponent<engine::Image>();
    }

    // Screen rectangle of a UI object (screen-space canvases only).
    static engine::Rect ScreenRect(const engine::RectTransform* rect) {
        auto c = rect->GetWorldCorners();
        return engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
    static engine::Vector2 Centre(const engine::RectTransform* rect) { return ScreenRect(rect).center(); }

public:
    // Pointer gestures (public so that tables of cases can drive them).
    engine::EventSystem& events() { return *engine::EventSystem::current(); }
    void Press(engine::Vector2 p, int id = -1) { events().InjectPointer(id, p, engine::PointerAction::Down); }
    void Release(engine::Vector2 p, int id = -1) { events().InjectPointer(id, p, engine::PointerAction::Up); }
    void Move(engine::Vector2 p, int id = -1) { events().InjectPointer(id, p, engine::PointerAction::Move); }
    void Click(engine::Vector2 p, int id = -1) {
        Press(p, id);
        Release(p, id);
    }
    // Press at `from`, move to `to` in `steps` equal moves, release there.
    void DragPointer(engine::Vector2 from, engine::Vector2 to, int steps = 10, int id = -1) {
        Press(from, id);
        for (int i = 1; i <= steps; ++i) {
            Move(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), id);
        }
        Release(to, id);
    }
};

// Approximate equality of rectangles, for layout checks.
inline ::testing::AssertionResult RectNear(const engine::Rect& actual, const engine::Rect& expected,
                                           float tolerance = 0.01f) {
    auto off = [&](float a, float b) { return std::abs(a - b) > tolerance; };
    if (off(actual.x, expected.x) || off(actual.y, expected.y) || off(actual.width, expected.width) ||
        off(actual.height, expected.height)) {
        return ::testing::AssertionFailure()
               << "got (" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height
               << "), expected (" << expected.x << ", " << expected.y << ", " << expected.width << ", "
               << expected.height << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace hunt::test
