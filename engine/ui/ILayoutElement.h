#pragma once

namespace engine {

// Something that reports the sizes it wants to the layout: layout groups, text, images and
// LayoutElement overrides. A negative value means "no opinion". The layout asks for widths first,
// then heights (text height depends on the width it got).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    // Works out the horizontal sizes (children have already done theirs).
    virtual void CalculateLayoutInputHorizontal() {}
    // Works out the vertical sizes (after every width was set).
    virtual void CalculateLayoutInputVertical() {}
    // The smallest width it accepts.
    virtual float minWidth() const = 0;
    // The width it would like.
    virtual float preferredWidth() const = 0;
    // Its share of leftover width.
    virtual float flexibleWidth() const = 0;
    // The smallest height it accepts.
    virtual float minHeight() const = 0;
    // The height it would like.
    virtual float preferredHeight() const = 0;
    // Its share of leftover height.
    virtual float flexibleHeight() const = 0;
    // Elements of higher priority on the same object override lower ones.
    virtual int layoutPriority() const { return 0; }
};

// Something that can take its object out of its parent's layout.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;

    // True when the parent's layout group leaves this object alone.
    virtual bool ignoreLayout() const = 0;
};

} // namespace engine
