/*
 * Appends rectangles as quads to a list that keeps the order of the calls.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

void UIMesh::AddRect(const Rect& rect, const Color& color, const Texture2D* texture, const Rect& uv,
                     bool coverage) {
    // Exactly zero width or height covers nothing, so no quad is stored and later stages need not
    // handle it.
    if (rect.width == 0.0f || rect.height == 0.0f) {
        return;
    }
    UIQuad quad;
    quad.corners[0] = {rect.xMin(), rect.yMin()};
    quad.corners[1] = {rect.xMin(), rect.yMax()};
    quad.corners[2] = {rect.xMax(), rect.yMax()};
    quad.corners[3] = {rect.xMax(), rect.yMin()};
    quad.uv = uv;
    quad.color = color;
    quad.texture = texture;
    quad.coverage = coverage;
    quads_.push_back(quad);
}

} // namespace engine
