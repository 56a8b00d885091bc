/*
 * Tells the UI service when a mask is created or destroyed, so component lists are found again,
 * and marks the UI dirty when it is enabled or disabled.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectMask2D::RectMask2D() {
    UISystem::ComponentsChanged();
}

RectMask2D::~RectMask2D() {
    UISystem::ComponentsChanged();
}

RectTransform* RectMask2D::rectTransform() const {
    return RectTransform::Require(gameObject());
}

void RectMask2D::Awake() {
    RectTransform::Require(gameObject());
}

void RectMask2D::OnEnable() {
    UISystem::MarkDirty();
}

void RectMask2D::OnDisable() {
    UISystem::MarkDirty();
}

} // namespace engine
