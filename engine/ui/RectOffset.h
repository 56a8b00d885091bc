#pragma once

namespace engine {

// Space kept inside a rectangle's four edges (layout padding), in canvas units.
struct RectOffset {
    int left = 0;   // inside the left edge
    int right = 0;  // inside the right edge
    int top = 0;    // inside the top edge
    int bottom = 0; // inside the bottom edge

    // Left plus right.
    constexpr int horizontal() const { return left + right; }
    // Top plus bottom.
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

} // namespace engine
