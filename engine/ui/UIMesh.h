#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class Texture2D;

// One quad of UI geometry in a graphic's local rectangle space.
struct UIQuad {
    Vector2 corners[4];                 // bottom-left, top-left, top-right, bottom-right
    Rect uv{0, 0, 1, 1};                // texture coordinates spread over the corners in that order
    Color color = Color::white;         // vertex colour (before canvas-group alpha)
    const Texture2D* texture = nullptr; // null: plain colour
    bool coverage = false;              // the texture is a glyph atlas (red = coverage)
};

// The geometry one graphic produces each frame; the UI service places it on the screen.
class UIMesh {
public:
    // An axis-aligned rectangle with texture coordinates `uv`.
    void AddRect(const Rect& rect, const Color& color, const Texture2D* texture = nullptr,
                 const Rect& uv = Rect{0, 0, 1, 1}, bool coverage = false);
    // A quad from four corners (bottom-left, top-left, top-right, bottom-right).
    void AddQuad(const UIQuad& quad) { quads_.push_back(quad); }
    // Drops every quad.
    void Clear() { quads_.clear(); }

    // The quads in the order they were added.
    const std::vector<UIQuad>& quads() const { return quads_; }

private:
    std::vector<UIQuad> quads_;
};

} // namespace engine
