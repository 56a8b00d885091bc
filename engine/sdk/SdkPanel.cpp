/*
 * Builds simple overlay UI out of game objects, with one helper creating and laying out every
 * rectangle below a canvas. An overlay is a root object holding the canvas and raycaster, plus a
 * child panel that carries the backdrop. Boxes and labels add one graphic to a placed rectangle,
 * and a button is a box with a label as its child.
 */
#include "engine/sdk/SdkPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The pivot is the centre, so `position` moves the middle of the rectangle rather than a corner.
RectTransform* Place(Transform* parent, const std::string& name, const Vector2& anchorMin, const Vector2& anchorMax,
                     const Vector2& position, const Vector2& size) {
    auto* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

} // namespace

// Returns the child panel, not the root, so content added under it is laid out relative to the
// panel. The canvas, its sorting order and the persistence across scenes belong to the root above
// it.
GameObject* SdkPanel::CreateOverlay(const std::string& name, int sortingOrder, const Color& backdrop,
                                    const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& position,
                                    const Vector2& size) {
    auto* root = GameObject::Create(name);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    root->AddComponent<GraphicRaycaster>();
    Object::DontDestroyOnLoad(root);
    auto* panel = Place(root->transform(), "Panel", anchorMin, anchorMax, position, size);
    panel->gameObject()->AddComponent<Image>()->SetColor(backdrop);
    return panel->gameObject();
}

Image* SdkPanel::AddBox(Transform* parent, const std::string& name, const Vector2& anchor, const Vector2& position,
                        const Vector2& size, const Color& color) {
    auto* box = Place(parent, name, anchor, anchor, position, size)->gameObject()->AddComponent<Image>();
    box->SetColor(color);
    return box;
}

Text* SdkPanel::AddLabel(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                         const Vector2& anchor, const Vector2& position, const Vector2& size, const Color& color) {
    auto* label = Place(parent, name, anchor, anchor, position, size)->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(color);
    // Keeps the text from catching the pointer, so a press on a button's caption reaches the
    // button's image.
    label->SetRaycastTarget(false);
    return label;
}

Button* SdkPanel::AddButton(Transform* parent, const std::string& name, const std::string& caption,
                            const Vector2& anchor, const Vector2& position, const Vector2& size, const Color& color) {
    Image* image = AddBox(parent, name, anchor, position, size, color);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(image);
    // The font size follows the button's height and is cut to a whole number: a height of 50 gives
    // 22.5, hence 22.
    AddLabel(image->transform(), "Text", caption, static_cast<int>(size.y * 0.45f), {0.5f, 0.5f}, {0, 0}, size);
    return button;
}

} // namespace engine
