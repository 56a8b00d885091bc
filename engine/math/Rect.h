#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned 2-D rectangle from its corner (x, y) and its size (screen areas, UI rects, viewports).
struct Rect {
    float x = 0.0f;      // left edge
    float y = 0.0f;      // bottom edge (top edge in GUI coordinates, which grow downwards)
    float width = 0.0f;  // extent along x
    float height = 0.0f; // extent along y

    // The empty rectangle at the origin.
    constexpr Rect() = default;
    // A rectangle from its corner and size.
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    // A rectangle from its corner and size as vectors.
    constexpr Rect(const Vector2& position, const Vector2& size)
        : Rect(position.x, position.y, size.x, size.y) {}

    // Edges; setting one moves that edge only, keeping the opposite one.
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr void SetXMin(float value) {
        width = xMax() - value;
        x = value;
    }
    constexpr void SetYMin(float value) {
        height = yMax() - value;
        y = value;
    }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    // The middle point; setting it moves the rectangle, keeping its size.
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr void SetCenter(const Vector2& c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    // The corner (x, y); setting it moves the rectangle, keeping its size.
    constexpr Vector2 position() const { return {x, y}; }
    constexpr void SetPosition(const Vector2& p) {
        x = p.x;
        y = p.y;
    }
    // The size (width, height); setting it keeps the corner.
    constexpr Vector2 size() const { return {width, height}; }
    constexpr void SetSize(const Vector2& s) {
        width = s.x;
        height = s.y;
    }
    // The corner with the smallest and the largest coordinates.
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // True when `point` is inside: min edges inclusive, max edges exclusive. With `allowInverse`, a
    // rectangle of negative width or height counts as its mirrored positive one.
    bool Contains(const Vector2& point, bool allowInverse = false) const;
    // True when the two rectangles share some area (touching edges do not count).
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    // Exact equality of all four fields.
    constexpr bool operator==(const Rect&) const = default;

    // The rectangle between two corners.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    // The point at normalized coordinates (0..1 across each axis, limited to the rectangle).
    static Vector2 NormalizedToPoint(const Rect& rect, const Vector2& normalized);
    // Normalized coordinates (0..1, limited) of `point` inside the rectangle.
    static Vector2 PointToNormalized(const Rect& rect, const Vector2& point);

    static const Rect zero; // (0, 0, 0, 0)
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace engine
