/*
 * Resizes an object's RectTransform to the minimum or preferred size of its content, one axis at a
 * time. The two layout calls share Fit, with axis 0 for the width and 1 for the height. Setters,
 * enabling and disabling only mark the UI dirty; the resizing itself happens when the layout calls
 * arrive.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

ContentSizeFitter::ContentSizeFitter() {
    UISystem::ComponentsChanged();
}

ContentSizeFitter::~ContentSizeFitter() {
    UISystem::ComponentsChanged();
}

void ContentSizeFitter::SetHorizontalFit(FitMode fit) {
    horizontalFit_ = fit;
    UISystem::MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode fit) {
    verticalFit_ = fit;
    UISystem::MarkDirty();
}

void ContentSizeFitter::Awake() {
    RectTransform::Require(gameObject());
}

void ContentSizeFitter::OnEnable() {
    UISystem::MarkDirty();
}

void ContentSizeFitter::OnDisable() {
    UISystem::MarkDirty();
}

void ContentSizeFitter::Fit(int axis, FitMode fit) {
    // An unconstrained axis is not touched, so it keeps whatever size it had.
    if (fit == FitMode::Unconstrained) {
        return;
    }
    RectTransform* rect = RectTransform::Require(gameObject());
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                         : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0, horizontalFit_);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1, verticalFit_);
}

} // namespace engine
