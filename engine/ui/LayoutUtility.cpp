/*
 * Resolves what size an object asks for when several layout elements on it answer differently. The
 * size getters go through Property, each passing a small function that reads one value, and the
 * axis versions merely choose between width and height. Nothing is cached, so each call asks the
 * active elements again.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <limits>

namespace engine {
// Suppose an element of priority 0 reports 120 and one of priority 1 reports 80: the result is 80,
// since priority beats size. If the second reports -1 it is skipped and 120 stands. A null rect
// gives 0 whatever the default.
float LayoutUtility::Property(const RectTransform* rect, float (*read)(const ILayoutElement&),
                              float defaultValue) {
    if (rect == nullptr) {
        return 0.0f;
    }
    float result = defaultValue;
    int bestPriority = std::numeric_limits<int>::min();
    for (const auto& entry : rect->uiComponents().layoutElements) {
        if (!entry.active()) {
            continue;
        }
        ILayoutElement* element = entry.item;
        float value = read(*element);
        // A negative value means no opinion; it must be skipped before the priorities are
        // compared, or it would hide a lower element's real size.
        if (value < 0.0f) {
            continue;
        }
        int priority = element->layoutPriority();
        if (priority > bestPriority) {
            result = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > result) {
            result = value;
        }
    }
    return result;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) {
    return Property(
        rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f);
}

float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
    // Never below the minimum, so a group built from preferred sizes is never too small.
    float min = GetMinWidth(rect);
    float preferred = Property(
        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f);
    // A minimum of 100 and a preferred width of 60 give 100. The two may come from different
    // elements, so neither element can ensure this alone.
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
    return Property(
        rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f);
}

float LayoutUtility::GetMinHeight(const RectTransform* rect) {
    return Property(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
    float min = GetMinHeight(rect);
    float preferred = Property(
        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
    return Property(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

// One active component asking to be ignored is enough, whatever the others say. Null counts as
// ignored, so there is nothing to place.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (rect == nullptr) {
        return true;
    }
    for (const auto& entry : rect->uiComponents().ignorers) {
        if (entry.active() && entry.item->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

} // namespace engine
