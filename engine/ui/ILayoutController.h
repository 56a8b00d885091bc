#pragma once

namespace engine {

// Something that sets rectangles during layout: layout groups place their children, fitters size
// their own object. Widths are set for the whole tree before heights.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;

    // Sets the horizontal placement and sizes it controls.
    virtual void SetLayoutHorizontal() = 0;
    // Sets the vertical placement and sizes it controls.
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own object's rectangle; it runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController {};

// A controller of its children's rectangles.
class ILayoutGroup : public ILayoutController {};

} // namespace engine
