/*
 * Creates the classic screens' widgets by adding engine UI components to new objects. Box does the
 * placing, Panel and Label add an image or a text to an existing box, and Button combines all
 * three with a click handler. The results are plain pointers that callers go on to adjust.
 */
#include "content/scenes/classic/ClassicUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hunt::content::scenes {

// Layouts are written for 1280 by 720 units and scaled by height alone. A 1920 by 1080 screen
// gives a scale of 1.5, and a wider one keeps that scale and gains room at the sides.
engine::GameObject* ClassicUi::Canvas(const std::string& name, int sortingOrder) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280.0f, 720.0f});
    scaler->SetMatchWidthOrHeight(1.0f);
    go->AddComponent<engine::GraphicRaycaster>();
    return go;
}

engine::GameObject* ClassicUi::Box(const std::string& name, engine::Transform* parent,
                                   const engine::Vector2& anchor, const engine::Vector2& position,
                                   const engine::Vector2& size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Both sides must be zero to stretch; a size of 300 by 0 is still placed at the anchor. When
    // stretching, the anchor argument is ignored but the position still shifts the box.
    bool stretch = size.x == 0.0f && size.y == 0.0f;
    rect->SetAnchorMin(stretch ? engine::Vector2{0.0f, 0.0f} : anchor);
    rect->SetAnchorMax(stretch ? engine::Vector2{1.0f, 1.0f} : anchor);
    // Using the anchor as the pivot makes offsets run from matching corners. Anchor {1, 0} with
    // position {-20, 20} puts the box's lower right corner 20 units in from the parent's.
    rect->SetPivot(stretch ? engine::Vector2{0.5f, 0.5f} : anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return go;
}

engine::Image* ClassicUi::Panel(engine::GameObject* box, const engine::Color& color) {
    auto* image = box->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* ClassicUi::Label(engine::GameObject* box, const std::string& text, int size,
                               engine::TextAnchor alignment) {
    auto* label = box->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(kText);
    // Keeps the text from catching clicks meant for the button face beneath it.
    label->SetRaycastTarget(false);
    return label;
}

// The caption also becomes the object's name, so callers that look for another name must rename
// it.
engine::GameObject* ClassicUi::Button(const std::string& caption, engine::Transform* parent,
                                      const engine::Vector2& anchor, const engine::Vector2& position,
                                      const engine::Vector2& size, std::function<void()> click) {
    engine::GameObject* go = Box(caption, parent, anchor, position, size);
    engine::Image* face = Panel(go, kButton);
    auto* press = go->AddComponent<engine::Button>();
    press->SetTargetGraphic(face);
    press->onClick().AddListener(std::move(click));
    // The text goes on a stretched child, as the button's own box already holds the face image. It
    // is the first child, and the mission buttons fetch it by index 0.
    Label(Box("Caption", go->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}), caption, 26);
    return go;
}

} // namespace hunt::content::scenes
