#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Shared base of the horizontal and vertical layout groups: children in a row or column with
// `spacing` between them. Along the row, sizes run from the minimum to the preferred size as space
// allows, then leftover space goes to flexible children; across it each child fills the height (or
// width) up to what it accepts.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    ~HorizontalOrVerticalLayoutGroup() override;

    // Gap between neighbouring children.
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    // Whether children get a share of leftover width / height even without a flexible size.
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool expand);
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool expand);
    // Whether the group sets the children's width / height (off: it only places them).
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool control);
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool control);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    // A column when `isVertical`, else a row.
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical);

    // Sums up the children's sizes along `axis` for a row (isVertical false) or a column.
    void CalcAlongAxis(int axis, bool isVertical);
    // Places the children along `axis`.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    bool isVertical_ = false;
    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
};

} // namespace engine
