/*
 * Holds a canvas's settings and tells the UI service when they change. Setters store the value and
 * mark the UI dirty; only a root being enabled is placed at once. Scale and pixel area are
 * answered by the top-most canvas, found by walking up the parents on each call, so no cached root
 * can go stale when objects move in the hierarchy.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::Canvas() {
    UISystem::ComponentsChanged();
}

Canvas::~Canvas() {
    UISystem::ComponentsChanged();
}

void Canvas::Awake() {
    UISystem::Get().Register(this);
}

void Canvas::OnEnable() {
    UISystem& ui = UISystem::Get();
    ui.Register(this);
    // Placed at once, so rectangles below read right before the first frame.
    if (isRootCanvas()) {
        ui.PlaceRootCanvas(*this);
    }
    UISystem::MarkDirty();
}

void Canvas::OnDisable() {
    UISystem::MarkDirty();
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    UISystem::MarkDirty();
}

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    UISystem::MarkDirty();
}

void Canvas::SetWorldCamera(Ref<Camera> camera) {
    worldCamera_ = std::move(camera);
    UISystem::MarkDirty();
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative and NaN factors all become 1.
    scaleFactor_ = factor > 0.0f ? factor : 1.0f;
    UISystem::MarkDirty();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) {
        return root->scaleFactor();
    }
    // For the root the order is: world space gives 1, then an enabled scaler decides, then the
    // stored factor. A nested canvas's own factor is not used.
    if (renderMode_ == RenderMode::WorldSpace) {
        return 1.0f;
    }
    auto* scaler = GetComponent<CanvasScaler>();
    if (scaler != nullptr && scaler->enabled()) {
        return scaler->ComputeScaleFactor(pixelRect().size());
    }
    return scaleFactor_;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) {
            // The walk goes on after a match, so the highest canvas wins.
            root = c;
        }
    }
    return const_cast<Canvas*>(root);
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    if (root != this) {
        return root->pixelRect();
    }
    return UISystem::CanvasScreenArea(*this);
}

bool Canvas::isVisible() const {
    if (!isActiveAndEnabled()) {
        return false;
    }
    // One disabled canvas at any level above is enough to hide this one.
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            if (!c->enabled()) {
                return false;
            }
        }
    }
    return true;
}

void Canvas::ForceUpdateCanvases() {
    UISystem::Get().Refresh();
}

} // namespace engine
