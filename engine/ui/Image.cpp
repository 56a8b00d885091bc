#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxTiles = 10000;

// Emits pieces of one picture spread over `area` with texture coordinates `uv`: any piece keeps
// the texture where the full picture would have it.
struct Painter {
    UIMesh& mesh;
    Rect area;
    Rect uv;
    Color color;
    const Texture2D* texture;

    Vector2 UvAt(const Vector2& p) const {
        float tx = area.width != 0.0f ? (p.x - area.x) / area.width : 0.0f;
        float ty = area.height != 0.0f ? (p.y - area.y) / area.height : 0.0f;
        return {uv.x + tx * uv.width, uv.y + ty * uv.height};
    }

    void RectPiece(const Vector2& a, const Vector2& b) const {
        Rect r =
            Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        Vector2 lo = UvAt(r.min());
        Vector2 hi = UvAt(r.max());
        mesh.AddRect(r, color, texture, Rect(lo, hi - lo));
    }

    // A triangle with a right angle at `corner` whose legs run along the axes. The draw list spreads
    // a texture rectangle over a quad's corners, so the legs go to the quad's left and top edges and
    // the fourth corner folds onto the third (an empty second triangle).
    void RightTriangle(const Vector2& corner, const Vector2& a, const Vector2& b) const {
        bool aIsVertical = Mathf::Abs(a.x - corner.x) < Mathf::Abs(b.x - corner.x);
        Vector2 vertical = aIsVertical ? a : b;
        Vector2 horizontal = aIsVertical ? b : a;
        if (Mathf::Abs(vertical.y - corner.y) < 1e-5f || Mathf::Abs(horizontal.x - corner.x) < 1e-5f) {
            return;
        }
        UIQuad quad;
        quad.corners[0] = vertical;
        quad.corners[1] = corner;
        quad.corners[2] = horizontal;
        quad.corners[3] = horizontal;
        Vector2 uvVertical = UvAt(vertical);
        Vector2 uvCorner = UvAt(corner);
        Vector2 uvHorizontal = UvAt(horizontal);
        quad.uv = Rect(uvVertical.x, uvVertical.y, uvHorizontal.x - uvVertical.x, uvCorner.y - uvVertical.y);
        quad.color = color;
        quad.texture = texture;
        mesh.AddQuad(quad);
    }
};

// One quarter of a radial fill: the corner at the centre, `start` and `end` the unit directions of
// its two edges (counter-clockwise from start), `startLength` and `endLength` the rectangle's extent
// along each.
struct Quadrant {
    Vector2 centre;
    Vector2 start;
    Vector2 end;
    float startLength;
    float endLength;

    Vector2 At(float u, float v) const { return centre + start * u + end * v; }
};

// The part of a quadrant between its start edge and the ray `angle` degrees from it (0..90),
// as a rectangle and a right triangle. With `fromEnd`, angles are measured from the end edge.
void SectorFromEdge(const Painter& painter, Quadrant q, float angle, bool fromEnd) {
    if (fromEnd) {
        std::swap(q.start, q.end);
        std::swap(q.startLength, q.endLength);
    }
    if (angle <= 0.0f || q.startLength <= 0.0f || q.endLength <= 0.0f) {
        return;
    }
    if (angle >= 90.0f) {
        painter.RectPiece(q.At(0, 0), q.At(q.startLength, q.endLength));
        return;
    }
    // Angles are taken on the quadrant squeezed to a square, so that an eighth of a fill reaches
    // the corner whatever the rectangle's proportions.
    float t = std::tan(angle * Mathf::Deg2Rad);
    if (t <= 1.0f) {
        painter.RightTriangle(q.At(q.startLength, 0), q.At(0, 0), q.At(q.startLength, q.endLength * t));
        return;
    }
    float a = q.startLength / t;
    painter.RectPiece(q.At(a, 0), q.At(q.startLength, q.endLength));
    painter.RightTriangle(q.At(a, 0), q.At(0, 0), q.At(a, q.endLength));
}

} // namespace

Image::Image() = default;
Image::~Image() = default;

void Image::SetSprite(const Sprite& sprite) {
    sprite_ = sprite;
    SetAllDirty();
}

void Image::SetType(Type type) {
    type_ = type;
    SetAllDirty();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
    SetAllDirty();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetAllDirty();
}

void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetAllDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetAllDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    SetAllDirty();
}

void Image::SetFillCenter(bool fill) {
    fillCenter_ = fill;
    SetAllDirty();
}

void Image::SetNativeSize() {
    if (!sprite_) {
        return;
    }
    RectTransform* rect = rectTransform();
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(sprite_.size());
}

float Image::preferredWidth() const {
    if (!sprite_) {
        return 0.0f;
    }
    if (type_ == Type::Sliced || type_ == Type::Tiled) {
        return sprite_.border.x + sprite_.border.z;
    }
    return sprite_.size().x;
}

float Image::preferredHeight() const {
    if (!sprite_) {
        return 0.0f;
    }
    if (type_ == Type::Sliced || type_ == Type::Tiled) {
        return sprite_.border.y + sprite_.border.w;
    }
    return sprite_.size().y;
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    Rect rect = rt->rect();
    Vector2 size = sprite_.size();
    if (!preserveAspect_ || !sprite_ || size.x <= 0.0f || size.y <= 0.0f || rect.width <= 0.0f ||
        rect.height <= 0.0f) {
        return rect;
    }
    // Shrink one side to the sprite's proportions, keeping the pivot where it was.
    float spriteRatio = size.x / size.y;
    float rectRatio = rect.width / rect.height;
    Vector2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
        float old = rect.height;
        rect.height = rect.width / spriteRatio;
        rect.y += (old - rect.height) * pivot.y;
    } else {
        float old = rect.width;
        rect.width = rect.height * spriteRatio;
        rect.x += (old - rect.width) * pivot.x;
    }
    return rect;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    switch (type_) {
    case Type::Simple:
        AddSimple(mesh, DrawingRect());
        break;
    case Type::Sliced:
        AddSliced(mesh, rectTransform()->rect());
        break;
    case Type::Tiled:
        AddTiled(mesh, rectTransform()->rect());
        break;
    case Type::Filled:
        AddFilled(mesh, DrawingRect());
        break;
    }
}

void Image::AddSimple(UIMesh& mesh, const Rect& rect) const {
    mesh.AddRect(rect, color(), sprite_.texture.get(), sprite_.uvRect());
}

void Image::AddSliced(UIMesh& mesh, const Rect& rect) const {
    const Texture2D* texture = sprite_.texture.get();
    Vector4 border = sprite_.border;
    if (texture == nullptr || (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0)) {
        AddSimple(mesh, rect);
        return;
    }
    float left = border.x;
    float bottom = border.y;
    float right = border.z;
    float top = border.w;
    // Borders wider than the rectangle shrink together so they still meet.
    if (left + right > rect.width && left + right > 0.0f) {
        float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    Rect outer = sprite_.uvRect();
    auto texW = static_cast<float>(texture->width());
    auto texH = static_cast<float>(texture->height());
    float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    float us[4] = {outer.xMin(), outer.xMin() + border.x / texW, outer.xMax() - border.z / texW,
                   outer.xMax()};
    float vs[4] = {outer.yMin(), outer.yMin() + border.y / texH, outer.yMax() - border.w / texH,
                   outer.yMax()};
    for (int ix = 0; ix < 3; ++ix) {
        for (int iy = 0; iy < 3; ++iy) {
            if (ix == 1 && iy == 1 && !fillCenter_) {
                continue;
            }
            Rect piece = Rect::MinMaxRect(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1]);
            Rect uv = Rect::MinMaxRect(us[ix], vs[iy], us[ix + 1], vs[iy + 1]);
            mesh.AddRect(piece, color(), texture, uv);
        }
    }
}

void Image::AddTiled(UIMesh& mesh, const Rect& rect) const {
    Vector2 tile = sprite_.size();
    if (!sprite_ || tile.x <= 0.0f || tile.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        AddSimple(mesh, rect);
        return;
    }
    float across = std::ceil(rect.width / tile.x);
    float up = std::ceil(rect.height / tile.y);
    if (across * up > static_cast<float>(kMaxTiles)) {
        AddSimple(mesh, rect);
        return;
    }
    Rect uv = sprite_.uvRect();
    for (float y = rect.yMin(); y < rect.yMax(); y += tile.y) {
        float y1 = std::min(y + tile.y, rect.yMax());
        for (float x = rect.xMin(); x < rect.xMax(); x += tile.x) {
            float x1 = std::min(x + tile.x, rect.xMax());
            Rect piece = Rect::MinMaxRect(x, y, x1, y1);
            Rect pieceUv{uv.x, uv.y, uv.width * (x1 - x) / tile.x, uv.height * (y1 - y) / tile.y};
            mesh.AddRect(piece, color(), sprite_.texture.get(), pieceUv);
        }
    }
}

void Image::AddFilled(UIMesh& mesh, const Rect& rect) const {
    if (fillAmount_ <= 0.0f) {
        return;
    }
    if (fillMethod_ == FillMethod::Radial360) {
        AddRadial(mesh, rect);
        return;
    }
    Painter painter{mesh, rect, sprite_.uvRect(), color(), sprite_.texture.get()};
    Rect part = rect;
    if (fillMethod_ == FillMethod::Horizontal) {
        part.width = rect.width * fillAmount_;
        if (fillOrigin_ == static_cast<int>(OriginHorizontal::Right)) {
            part.x = rect.xMax() - part.width;
        }
    } else {
        part.height = rect.height * fillAmount_;
        if (fillOrigin_ == static_cast<int>(OriginVertical::Top)) {
            part.y = rect.yMax() - part.height;
        }
    }
    painter.RectPiece(part.min(), part.max());
}

void Image::AddRadial(UIMesh& mesh, const Rect& rect) const {
    Painter painter{mesh, rect, sprite_.uvRect(), color(), sprite_.texture.get()};
    if (fillAmount_ >= 1.0f) {
        painter.RectPiece(rect.min(), rect.max());
        return;
    }
    // The filled arc in degrees counter-clockwise from +x, starting at the origin's side.
    static constexpr float kOriginAngle[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    float origin = kOriginAngle[std::clamp(fillOrigin_, 0, 3)];
    float sweep = 360.0f * fillAmount_;
    float lo = fillClockwise_ ? origin - sweep : origin;
    float hi = fillClockwise_ ? origin : origin + sweep;
    Vector2 c = rect.center();
    const Quadrant quadrants[4] = {
        {c, {1, 0}, {0, 1}, rect.xMax() - c.x, rect.yMax() - c.y},
        {c, {0, 1}, {-1, 0}, rect.yMax() - c.y, c.x - rect.xMin()},
        {c, {-1, 0}, {0, -1}, c.x - rect.xMin(), c.y - rect.yMin()},
        {c, {0, -1}, {1, 0}, c.y - rect.yMin(), rect.xMax() - c.x},
    };
    for (int q = 0; q < 4; ++q) {
        for (float shift : {-360.0f, 0.0f, 360.0f}) {
            float q0 = q * 90.0f + shift;
            float q1 = q0 + 90.0f;
            float a0 = std::max(q0, lo);
            float a1 = std::min(q1, hi);
            if (a1 - a0 <= 1e-4f) {
                continue;
            }
            // The arc starts on an axis, so each covered part of a quadrant touches one of its edges.
            if (a0 - q0 <= 1e-4f) {
                SectorFromEdge(painter, quadrants[q], a1 - q0, false);
            } else {
                SectorFromEdge(painter, quadrants[q], q1 - a0, true);
            }
        }
    }
}

} // namespace engine
