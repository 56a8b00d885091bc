#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

// Base of the layout groups: places the active children of its object (those not ignoring the
// layout) inside its rectangle less the padding, and reports the size the children need.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
public:
    ~LayoutGroup() override;

    // Space kept free inside the edges.
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding);
    // Where children sit when they do not fill the space.
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    // The children the group places, in sibling order (gathered at each horizontal pass).
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    LayoutGroup();

    RectTransform* ownRect() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Padding on both sides of an axis.
    float PaddingOf(int axis) const;
    // The first padding along an axis: left, or top.
    float LeadingPadding(int axis) const;
    // 0, 0.5 or 1: where along an axis the alignment puts leftover space (top counts as 0).
    float GetAlignmentOnAxis(int axis) const;
    // Where a block `requiredSpaceWithoutPadding` long starts along an axis, from the left or top.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child `pos` from the left (or top) edge, `size` long along the axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    // The same keeping the child's own size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

} // namespace engine
