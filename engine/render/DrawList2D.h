#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

// Screen-space 2D geometry for one frame: what canvases and the immediate-mode GUI hand the
// renderer. Positions are in pixels with (0,0) at the bottom-left of the screen, y up.
struct Vertex2D {
    Vector2 position;
    Vector2 uv;
    Color color;
};

struct DrawCommand2D {
    const Texture2D* texture = nullptr; // null: plain colour (white texture)
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Rect clip{0, 0, 0, 0};        // scissor rectangle in pixels; width 0 means no clipping
    bool alphaIsCoverage = false; // text atlases: the texture's red channel is coverage
};

class DrawList2D {
public:
    // Adds an axis-aligned textured quad; uv covers the texture from (u0,v0) to (u1,v1). A quad too faint
    // to change a pixel (alpha under half an 8-bit step) keeps its vertices but gets no indices.
    void AddQuad(const Rect& rect, const Color& color, const Texture2D* texture = nullptr,
                 const Rect& uv = Rect{0, 0, 1, 1}, const Rect& clip = Rect{0, 0, 0, 0},
                 bool coverage = false);
    // Adds a quad with four explicit corners (bottom-left, top-left, top-right, bottom-right).
    void AddQuad(const Vector2 (&corners)[4], const Color& color, const Texture2D* texture = nullptr,
                 const Rect& uv = Rect{0, 0, 1, 1}, const Rect& clip = Rect{0, 0, 0, 0},
                 bool coverage = false);
    void Clear();
    // Adds everything in `other` after what this list holds, as if its quads were added here one by one.
    void Append(const DrawList2D& other);

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }

private:
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
};

} // namespace engine
