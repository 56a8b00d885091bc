/*
 * Stores the points of a line, supplies them in world space and keeps the component registered
 * with the renderer while enabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Negative counts become 0 before the cast, which would otherwise turn them into huge sizes.
    positions_.resize(static_cast<std::size_t>(std::max(0, count)), Vector3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Errorf("LineRenderer '{}': position {} is outside the {} points", name(), index,
                    positionCount());
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        return Vector3::zero;
    }
    return positions_[static_cast<std::size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace_) {
        return positions_;
    }
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_) {
        // Converted anew on each call, so the result follows the object's current transform.
        out.push_back(transform()->TransformPoint(p));
    }
    return out;
}

void LineRenderer::OnEnable() {
    Renderer::Instance().Register(this);
}

void LineRenderer::OnDisable() {
    // There may be no renderer, and then there is no list to leave.
    if (Renderer* r = Renderer::Existing()) {
        r->Unregister(this);
    }
}

} // namespace engine
