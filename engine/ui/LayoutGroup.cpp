/*
 * Gives concrete layout groups their shared groundwork: the list of children to place, the totals
 * reported per axis, and the arithmetic for padding and alignment. The horizontal input pass
 * gathers the children, so it has to run before a derived group measures or places them. Totals
 * stored through SetLayoutInputForAxis are what the size getters return, with index 0 for widths
 * and 1 for heights.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

LayoutGroup::LayoutGroup() {
    UISystem::ComponentsChanged();
}

LayoutGroup::~LayoutGroup() {
    UISystem::ComponentsChanged();
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    padding_ = padding;
    UISystem::MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    childAlignment_ = alignment;
    UISystem::MarkDirty();
}

void LayoutGroup::Awake() {
    RectTransform::Require(gameObject());
}

void LayoutGroup::OnEnable() {
    UISystem::MarkDirty();
}

void LayoutGroup::OnDisable() {
    UISystem::MarkDirty();
}

RectTransform* LayoutGroup::ownRect() const {
    return RectTransform::Require(gameObject());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch on each pass, so children that were removed, deactivated or set to
    // ignore the layout drop out here.
    rectChildren_.clear();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) {
            continue;
        }
        RectTransform* rect = RectTransform::Of(child);
        if (rect != nullptr && !LayoutUtility::IgnoresLayout(rect)) {
            rectChildren_.push_back(rect);
        }
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::PaddingOf(int axis) const {
    return static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
}

float LayoutGroup::LeadingPadding(int axis) const {
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

// In a width of 200 with 10 of padding on each side, a block of 100 leaves a surplus of 80: it
// starts at 10 when left-aligned, 50 when centred and 90 when right-aligned. A block that is too
// long makes the surplus negative, so centring moves its start before the leading padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + PaddingOf(axis);
    float available = ownRect()->rect().size()[axis];
    float surplus = available - required;
    return LeadingPadding(axis) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (child == nullptr) {
        return;
    }
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (child == nullptr) {
        return;
    }
    // The child's sizeDelta along the axis is passed on as its length.
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis]);
}

} // namespace engine
