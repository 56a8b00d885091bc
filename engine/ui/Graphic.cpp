/*
 * Holds the state shared by drawable UI elements and reports changes to the UI service. Creation
 * and destruction announce a changed set of components, while setters and enabling or disabling
 * only mark the UI dirty. The default mesh is one rectangle in the designer's colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UISystem.h"

namespace engine {

Graphic::Graphic() {
    UISystem::ComponentsChanged();
}

Graphic::~Graphic() {
    UISystem::ComponentsChanged();
}

void Graphic::SetColor(const Color& color) {
    color_ = color;
    UISystem::MarkDirty();
}

void Graphic::SetRaycastTarget(bool target) {
    raycastTarget_ = target;
    UISystem::MarkDirty();
}

void Graphic::SetMaterial(Ref<Material> material) {
    material_ = std::move(material);
    UISystem::MarkDirty();
}

void Graphic::SetTint(const Color& tint) {
    tint_ = tint;
    UISystem::MarkDirty();
}

RectTransform* Graphic::rectTransform() const {
    RectTransform* rect = rect_.get();
    if (rect == nullptr) {
        // Looks the component up again whenever the cached reference is empty, then remembers it.
        rect = RectTransform::Require(gameObject());
        rect_ = rect;
    }
    return rect;
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
    (void)screenPoint;
    (void)eventCamera;
    return true;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    // Only the designer's colour goes in; the tint is not applied here.
    mesh.AddRect(rectTransform()->rect(), color_);
}

void Graphic::SetAllDirty() {
    // A graphic that is not drawn changes nothing on screen; enabling it marks the UI changed.
    if (isActiveAndEnabled()) {
        UISystem::MarkDirty();
    }
}

void Graphic::Awake() {
    RectTransform::Require(gameObject());
}

void Graphic::OnEnable() {
    UISystem::MarkDirty();
}

void Graphic::OnDisable() {
    // Resets the order at once, so depth() does not report a stale place.
    depth_ = -1;
    UISystem::MarkDirty();
}

} // namespace engine
