#pragma once

namespace engine {

class ILayoutElement;
class RectTransform;

// Reads the sizes a UI object wants from every layout element on it, as the layout does: among
// the enabled elements, the highest priority with an opinion wins (the largest value on a tie).
class LayoutUtility {
public:
    // Axis 0 is horizontal, 1 vertical.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect);
    static float GetPreferredWidth(const RectTransform* rect);
    static float GetFlexibleWidth(const RectTransform* rect);
    static float GetMinHeight(const RectTransform* rect);
    static float GetPreferredHeight(const RectTransform* rect);
    static float GetFlexibleHeight(const RectTransform* rect);

    // True when an enabled component on the object asks its parent's layout to leave it alone.
    static bool IgnoresLayout(const RectTransform* rect);

private:
    // One property over the object's enabled layout elements, or `defaultValue` when none has one.
    static float Property(const RectTransform* rect, float (*read)(const ILayoutElement&),
                          float defaultValue);
};

} // namespace engine
