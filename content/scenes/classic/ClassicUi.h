#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace hunt::content::scenes {

// The classic screens' widgets, in the older hunt's own look: olive panels, bone text, orange buttons.
class ClassicUi {
public:
    inline static const engine::Color kPanel{0.16f, 0.2f, 0.12f, 0.9f};
    inline static const engine::Color kText{0.95f, 0.92f, 0.82f, 1.0f};
    inline static const engine::Color kButton{0.82f, 0.45f, 0.12f, 1.0f};

    // A full-screen canvas that takes clicks, drawn above lower sorting orders.
    static engine::GameObject* Canvas(const std::string& name, int sortingOrder);
    // A UI object anchored (and pivoted) at `anchor`, offset by `position`; `size` 0 stretches it over
    // its parent.
    static engine::GameObject* Box(const std::string& name, engine::Transform* parent,
                                   const engine::Vector2& anchor, const engine::Vector2& position,
                                   const engine::Vector2& size);
    // A coloured panel.
    static engine::Image* Panel(engine::GameObject* box, const engine::Color& color);
    // A text label filling the box.
    static engine::Text* Label(engine::GameObject* box, const std::string& text, int size,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A clickable button with its caption, calling `click`.
    static engine::GameObject* Button(const std::string& caption, engine::Transform* parent,
                                      const engine::Vector2& anchor, const engine::Vector2& position,
                                      const engine::Vector2& size, std::function<void()> click);
};

} // namespace hunt::content::scenes
