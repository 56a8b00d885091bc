#include "engine/render/DrawList2D.h"

namespace engine {
namespace {

constexpr float kInvisibleAlpha = 0.5f / 255.0f;

} // namespace

void DrawList2D::AddQuad(const Rect& rect, const Color& color, const Texture2D* texture, const Rect& uv,
                         const Rect& clip, bool coverage) {
    const Vector2 corners[4] = {{rect.x, rect.y},
                                {rect.x, rect.y + rect.height},
                                {rect.x + rect.width, rect.y + rect.height},
                                {rect.x + rect.width, rect.y}};
    AddQuad(corners, color, texture, uv, clip, coverage);
}

void DrawList2D::AddQuad(const Vector2 (&corners)[4], const Color& color, const Texture2D* texture,
                         const Rect& uv, const Rect& clip, bool coverage) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    const Vector2 uvs[4] = {
        {uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i], uvs[i], color});
    }
    const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    bool merge = !commands_.empty() && commands_.back().texture == texture && commands_.back().clip == clip &&
                 commands_.back().alphaIsCoverage == coverage;
    if (!merge) {
        commands_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0, clip, coverage});
    }
    // A quad fainter than half an 8-bit step leaves every pixel under it as it was: its corners stay in
    // the list, but it is not drawn (a faded full-screen overlay would otherwise be blended every frame).
    if (color.a < kInvisibleAlpha) {
        return;
    }
    indices_.insert(indices_.end(), quad, quad + 6);
    commands_.back().indexCount += 6;
}

void DrawList2D::Append(const DrawList2D& other) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    auto indexBase = static_cast<std::uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    indices_.reserve(indices_.size() + other.indices_.size());
    for (std::uint32_t index : other.indices_) {
        indices_.push_back(base + index);
    }
    for (std::size_t i = 0; i < other.commands_.size(); ++i) {
        const DrawCommand2D& command = other.commands_[i];
        // The first one joins this list's last command when a quad added here would have.
        if (i == 0 && !commands_.empty() && commands_.back().texture == command.texture &&
            commands_.back().clip == command.clip &&
            commands_.back().alphaIsCoverage == command.alphaIsCoverage) {
            commands_.back().indexCount += command.indexCount;
            continue;
        }
        DrawCommand2D moved = command;
        moved.firstIndex += indexBase;
        commands_.push_back(moved);
    }
}

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

} // namespace engine
