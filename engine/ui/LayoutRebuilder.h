#pragma once

namespace engine {

class RectTransform;

// Runs the layout over a branch of UI: sizes are gathered from the leaves up and rectangles set
// from the root down, first for widths and then for heights (a text's height needs its width).
class LayoutRebuilder {
public:
    // Lays out `root` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

} // namespace engine
