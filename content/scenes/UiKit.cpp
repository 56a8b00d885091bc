/*
 * Assembles UI objects in layers. CanvasObject gives the root, Place and Fill create rectangles
 * below it, and Picture and Label put graphics on a rectangle that already exists. MakeButton and
 * Dialog combine these, and RewardedButton is a MakeButton whose click goes to the ad manager.
 * Graphics ignore clicks unless a button turns them on.
 */
#include "content/scenes/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"

namespace hunt::content::scenes {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

const Vector2 UiKit::kReference{1280.0f, 720.0f};
const Color UiKit::kPanel(0.05f, 0.07f, 0.06f, 0.82f);
const Color UiKit::kAccent(0.93f, 0.74f, 0.32f, 1.0f);
const Color UiKit::kButton(0.55f, 0.38f, 0.12f, 1.0f);
const Color UiKit::kShade(0.0f, 0.0f, 0.0f, 0.45f);
const Color UiKit::kDim(0.0f, 0.0f, 0.0f, 0.6f);
const Color UiKit::kSecondary(0.24f, 0.29f, 0.25f, 1.0f);

GameObject* UiKit::CanvasObject(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    // A match of 1 scales by height alone. A 2400 x 1080 screen gives 1080 / 720 = 1.5, so the
    // canvas is 720 units high and 1600 wide; anchor to the edges rather than count on a width of
    // 1280.
    scaler->SetMatchWidthOrHeight(1.0f);
    go->AddComponent<engine::GraphicRaycaster>();
    return go;
}

engine::Canvas* UiKit::HiddenCanvas(const std::string& name, int sortingOrder) {
    auto* canvas = CanvasObject(name, sortingOrder)->GetComponent<engine::Canvas>();
    // Only the canvas component is switched off; the object itself stays active, so show the
    // screen by enabling the canvas.
    canvas->SetEnabled(false);
    return canvas;
}

RectTransform* UiKit::Place(const std::string& name, Transform* parent, const Vector2& anchor,
                            const Vector2& position, const Vector2& size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    // Both anchors and the pivot share one point, so `size` is the real size and `position` runs
    // from that point of the parent to the same point of the rectangle. With anchor {0.5, 1}, a y
    // of -18 puts the top edge 18 below the parent's top.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* UiKit::Fill(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // With the anchors at opposite corners the size is a difference from the parent's, so zero
    // means exactly as large, and it follows when the parent changes.
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

engine::Image* UiKit::Picture(RectTransform* rect, const Color& color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* UiKit::Label(RectTransform* rect, const std::string& text, int size,
                           engine::TextAnchor alignment, const Color& color) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* UiKit::MakeButton(RectTransform* rect, const std::string& caption, int size,
                                  std::function<void()> onClick, const Color& face) {
    engine::Image* picture = Picture(rect, face);
    // Picture turns ray casts off, and the button needs its face to receive the clicks.
    picture->SetRaycastTarget(true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(picture);
    // An empty caption makes no text object. Otherwise the label lets clicks through to the face
    // below it.
    if (!caption.empty()) {
        Label(Fill("Text", rect->transform()), caption, size, engine::TextAnchor::MiddleCenter);
    }
    button->onClick().AddListener(std::move(onClick));
    return button;
}

engine::Button* UiKit::RewardedButton(RectTransform* rect, const std::string& caption, int size,
                                      std::function<void()> reward) {
    engine::GameObject* owner = rect->gameObject();
    // The manager is looked up at each click, so the button may be built before one exists.
    // `reward` stays in the callback and serves later clicks too.
    return MakeButton(rect, caption, size, [owner, reward = std::move(reward)] {
        AdsManager* ads = AdsManager::Instance.get();
        if (ads == nullptr) {
            return;
        }
        // The reward is paid only while the button's screen still lives.
        ads->RewardVideoCompletedAction.Set(owner, reward);
        // The reward has to be in place before the video starts, so that it is there when the
        // video completes.
        ads->ShowRewardVideoWithFallback();
    });
}

RectTransform* UiKit::Dialog(Transform* canvas, const Vector2& size, const std::string& title) {
    Picture(Fill("Backdrop", canvas), kDim);
    RectTransform* panel = Place("Panel", canvas, {0.5f, 0.5f}, {0, 0}, size);
    Picture(panel, kPanel);
    // The title takes up 18 to 74 below the panel's top, and the rule follows at 80, so content
    // placed by the caller should start below 82.
    Label(Place("Title", panel->transform(), {0.5f, 1.0f}, {0, -18}, {size.x - 40.0f, 56}), title, 40,
          engine::TextAnchor::MiddleCenter, kAccent);
    Picture(Place("Rule", panel->transform(), {0.5f, 1.0f}, {0, -80}, {size.x - 60.0f, 2}), kAccent);
    return panel;
}

} // namespace hunt::content::scenes
