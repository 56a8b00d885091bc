/*
 * Tests rectangles for containment and overlap and maps points to and from 0..1 coordinates. Both
 * tests use the edges as given unless allowInverse is set, in which case Positive reorders them
 * first.
 */
#include "engine/math/Rect.h"

namespace engine {
namespace {

// The same rectangle with non-negative width and height.
Rect Positive(const Rect& r) {
    // A corner x of 5 with width -3 has edges 5 and 2, which become x 2 and width 3.
    return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                            Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}

} // namespace

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
    Rect r = allowInverse ? Positive(*this) : *this;
    // If a negative width or height is left as is, no point can meet both conditions on that axis,
    // so the result is false.
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    Rect a = allowInverse ? Positive(*this) : *this;
    Rect b = allowInverse ? Positive(other) : other;
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, const Vector2& normalized) {
    return {Mathf::Lerp(rect.xMin(), rect.xMax(), normalized.x),
            Mathf::Lerp(rect.yMin(), rect.yMax(), normalized.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rect, const Vector2& point) {
    return {Mathf::InverseLerp(rect.xMin(), rect.xMax(), point.x),
            Mathf::InverseLerp(rect.yMin(), rect.yMax(), point.y)};
}

} // namespace engine
