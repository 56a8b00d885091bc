/*
 * Lays children out in a row or column, one axis at a time, with axis 0 for width and 1 for
 * height. For each axis a measuring pass adds up what the children ask for and hands the totals to
 * the base class, then a placing pass reads those totals back and divides the real rectangle among
 * the children. Measuring therefore has to come before placing on the same axis. Both passes get
 * child sizes from the same helper with the same flags, which keeps the totals in step with the
 * sizes handed out.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}
HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() = default;

// The setters store the value without comparing it, so setting the same value again still marks
// the UI dirty.
void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    UISystem::MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    childForceExpandWidth_ = expand;
    UISystem::MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    childForceExpandHeight_ = expand;
    UISystem::MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool control) {
    childControlWidth_ = control;
    UISystem::MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool control) {
    childControlHeight_ = control;
    UISystem::MarkDirty();
}

// The base class step runs before rectChildren() is read; the vertical counterpart has no such
// step.
void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, isVertical_);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, isVertical_);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, isVertical_);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, isVertical_);
}

// Fills min, preferred and flexible for one child. An uncontrolled child reports its current size
// as both min and preferred, so it can't be squeezed.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (controlSize) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    }
    // Applies to uncontrolled children too: their cell grows though their own size doesn't. A
    // larger flexible size is kept, so 3 stays 3 and 0 becomes 1.
    if (forceExpand) {
        flexible = Mathf::Max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = PaddingOf(axis);
    bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // Across a row the largest child decides; along it the children add up.
    bool across = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (across) {
            totalMin = Mathf::Max(min + padding, totalMin);
            totalPreferred = Mathf::Max(preferred + padding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so the last one comes off. With padding 10, spacing 5
    // and three children of 20, the total is 10 + 75 - 5 = 80. Without children the total stays at
    // the padding.
    if (!across && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below min, which the interpolation in SetChildrenAlongAxis
    // relies on.
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = ownRect()->rect().size()[axis];
    bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    float alignment = GetAlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    const auto& children = rectChildren();
    if (across) {
        float inner = size - PaddingOf(axis);
        for (RectTransform* child : children) {
            float min = 0;
            float preferred = 0;
            float flexible = 0;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With inner 80, min 20 and preferred 50, a child gets 50, or 80 if it is flexible. A
            // min above inner wins, and the child then overflows the padded area.
            float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = LeadingPadding(axis);
    float flexibleMultiplier = 0.0f;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // Nothing can absorb the surplus, so the children are aligned as one block. The totals
        // include padding, which is taken off here because GetStartOffset is given the content
        // size alone, as in the across case.
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - PaddingOf(axis));
        } else if (GetTotalFlexibleSize(axis) > 0.0f) {
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    // Stays 0 when the totals are equal, which avoids dividing by zero. With min 100, preferred
    // 200 and size 150 it is 0.5; below the total min it clamps to 0, so children keep their min
    // and run past the rectangle.
    float minToPreferred = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minToPreferred = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                        (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (RectTransform* child : children) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // A surplus of 60 over a total flexible size of 3 gives a multiplier of 20, so a child
        // with flexible 1 grows by 20 beyond its preferred size.
        float childSize = Mathf::Lerp(min, preferred, minToPreferred) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            // Places the unchanged child inside its cell: a child of 40 in a cell of 100 with
            // alignment 0.5 moves by 30.
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell size, not the child's own size, so uncontrolled children still take
        // up their full share.
        pos += childSize + spacing_;
    }
}

} // namespace engine
