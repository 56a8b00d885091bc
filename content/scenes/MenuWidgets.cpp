/*
 * Small builders for the menu scenes' interface. NewCanvas makes a root, Box and Cover place a
 * rectangle under a parent, and Paint and Caption put an image or text on one; NewButton and
 * NewSlider combine these. Taps are the shared concern: images and texts ignore them by default,
 * and only surfaces meant to catch a tap have that turned on.
 */
#include "content/scenes/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hunt::content::scenes::menu {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Matching fully by height makes the canvas 720 units high on every screen, while its width
// follows the aspect ratio: 1920x1080 gives 1280 units, 2400x1080 gives 1600. Place things from an
// edge or the centre, not by absolute width. `enabled` switches the Canvas component, not the game
// object.
GameObject* NewCanvas(const std::string& name, int sortingOrder, bool enabled) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280.0f, 720.0f});
    scaler->SetMatchWidthOrHeight(1.0f);
    go->AddComponent<engine::GraphicRaycaster>();
    canvas->SetEnabled(enabled);
    return go;
}

// The pivot equals the anchor, so a position is the offset between matching points of box and
// parent. Anchor {1, 1} with position {-24, -24} puts the top right corner 24 units inside the
// parent's corner.
RectTransform* Box(const std::string& name, engine::Transform* parent, const Vector2& anchor,
                   const Vector2& position, const Vector2& size) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* Cover(const std::string& name, engine::Transform* parent, float inset) {
    auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // With stretched anchors the size is relative to the parent: an inset of 4 gives -8, which is
    // 4 units off each side.
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    return rect;
}

engine::Image* Paint(RectTransform* rect, const engine::Color& color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    // Decoration must not swallow taps meant for a button beneath it.
    image->SetRaycastTarget(false);
    return image;
}

// Here the image does catch taps, so they do not reach canvases below. Call it before adding other
// content, as later siblings draw on top.
void Shade(GameObject* canvas) {
    Paint(Cover("Shade", canvas->transform()), engine::Color(0.0f, 0.0f, 0.0f, 0.6f))->SetRaycastTarget(true);
}

engine::Text* Caption(RectTransform* rect, const std::string& text, int size, const engine::Color& color,
                      bool centred) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(centred ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::UpperLeft);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* NewButton(const std::string& name, engine::Transform* parent, const Vector2& anchor,
                          const Vector2& position, const Vector2& size, const std::string& text,
                          const engine::Color& face, int fontSize) {
    RectTransform* rect = Box(name, parent, anchor, position, size);
    // The image is added directly rather than through Paint, which would turn off the taps the
    // button depends on. The label goes on a child and ignores taps, so a press on the text still
    // counts for the button.
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(face);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    Caption(Cover("Text", rect->transform()), text, fontSize);
    return button;
}

engine::Slider* NewSlider(const std::string& name, engine::Transform* parent, const Vector2& position,
                          float minimum, float maximum, engine::Image*& fill) {
    RectTransform* rect = Box(name, parent, {0.5f, 0.5f}, position, {420.0f, 36.0f});
    // The track catches taps, so the slider can be pressed anywhere along it; the fill and the
    // handle stay passive.
    Paint(rect, kQuiet)->SetRaycastTarget(true);
    RectTransform* fillRect = Cover("Fill", rect->transform(), 4.0f);
    // The fill image is also returned through the reference parameter, so whatever the caller's
    // pointer held before is overwritten.
    fill = Paint(fillRect, kAccent);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    RectTransform* area = Cover("Handle Slide Area", rect->transform());
    RectTransform* handle = Box("Handle", area->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {24.0f, 16.0f});
    Paint(handle, kText);
    auto* slider = rect->gameObject()->AddComponent<engine::Slider>();
    slider->SetMinValue(minimum);
    slider->SetMaxValue(maximum);
    slider->SetFillRect(fillRect);
    slider->SetHandleRect(handle);
    return slider;
}

} // namespace hunt::content::scenes::menu
