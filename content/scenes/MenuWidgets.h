#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
} // namespace engine

namespace hunt::content::scenes::menu {

// The game's title on the splash and the menu.
inline constexpr const char* kGameTitle = "WILD HUNT";

// The front end's palette.
inline const engine::Color kBackdrop{0.07f, 0.13f, 0.10f, 1.0f};
inline const engine::Color kPanel{0.04f, 0.07f, 0.05f, 0.92f};
inline const engine::Color kTile{0.16f, 0.27f, 0.19f, 1.0f};
inline const engine::Color kAccent{0.95f, 0.76f, 0.30f, 1.0f};
inline const engine::Color kButton{0.60f, 0.40f, 0.12f, 1.0f};
inline const engine::Color kOpen{0.27f, 0.45f, 0.30f, 1.0f};
inline const engine::Color kHighlight{0.36f, 0.55f, 0.32f, 1.0f};
inline const engine::Color kQuiet{0.25f, 0.30f, 0.28f, 1.0f};
inline const engine::Color kLocked{0.10f, 0.10f, 0.10f, 0.78f};
inline const engine::Color kText{0.96f, 0.95f, 0.90f, 1.0f};

// A screen-space canvas scaled from 1280 x 720 by height, so a wide phone shows more at the sides
// and a desktop window exactly the reference; with a ray caster for taps.
engine::GameObject* NewCanvas(const std::string& name, int sortingOrder, bool enabled = true);
// A UI object under `parent` whose anchor and pivot sit at `anchor`, offset by `position`.
engine::RectTransform* Box(const std::string& name, engine::Transform* parent, const engine::Vector2& anchor,
                           const engine::Vector2& position, const engine::Vector2& size);
// A UI object covering its parent, `inset` units in from each edge.
engine::RectTransform* Cover(const std::string& name, engine::Transform* parent, float inset = 0.0f);
// A flat-coloured image on `rect` that lets taps through.
engine::Image* Paint(engine::RectTransform* rect, const engine::Color& color);
// A dim layer over the whole of `canvas` that holds back taps from what lies beneath.
void Shade(engine::GameObject* canvas);
// A label on `rect`, centred unless told otherwise.
engine::Text* Caption(engine::RectTransform* rect, const std::string& text, int size,
                      const engine::Color& color = kText, bool centred = true);
// A button with a coloured face and a centred caption.
engine::Button* NewButton(const std::string& name, engine::Transform* parent, const engine::Vector2& anchor,
                          const engine::Vector2& position, const engine::Vector2& size,
                          const std::string& text, const engine::Color& face = kButton, int fontSize = 30);
// A horizontal slider over `minimum`..`maximum` whose fill image (filled horizontally) is returned
// through `fill`.
engine::Slider* NewSlider(const std::string& name, engine::Transform* parent, const engine::Vector2& position,
                          float minimum, float maximum, engine::Image*& fill);

} // namespace hunt::content::scenes::menu
