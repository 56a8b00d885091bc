/*
 * Holds a mesh's vertex lists and triangle indices and derives bounds and normals from them. The
 * list setters replace a whole list and raise the version that tells a stale GPU copy from a
 * current one. Vertices go in before triangles, because indices are checked against the current
 * vertex count, and RecalculateNormals needs both.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {

Mesh::Mesh() = default;

Mesh::Mesh(std::string name) : NamedObject(std::move(name)) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Errorf("Mesh '{}': {} triangle indices is not a multiple of 3", name(), triangles.size());
        return;
    }
    // The whole list is checked before anything is stored, so a rejected one leaves the old
    // triangles and version as they were.
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Log::Errorf("Mesh '{}': triangle index {} is outside the {} vertices", name(), index,
                        vertexCount());
            return;
        }
    }
    triangles_ = std::move(triangles);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x values 2 and 5 give 2 to 5,
    // not 0 to 5.
    Vector3 lo = vertices_.front();
    Vector3 hi = vertices_.front();
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero);
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        auto a = static_cast<std::size_t>(triangles_[t]);
        auto b = static_cast<std::size_t>(triangles_[t + 1]);
        auto c = static_cast<std::size_t>(triangles_[t + 2]);
        // Clockwise winding seen from the front: this cross product points out of the front side.
        Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product's length is twice the triangle's area, so adding it unnormalized lets
        // larger triangles weigh more in a shared vertex's normal.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        // A vertex that no triangle uses, or only zero-area ones, sums to zero and has no
        // direction to normalize, so it gets up.
        n = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up;
    }
    normals_ = std::move(normals);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = Bounds();
    Touch();
}

std::unique_ptr<Mesh> Mesh::Clone(std::string name) const {
    auto copy = std::make_unique<Mesh>(name.empty() ? this->name() + " (Instance)" : std::move(name));
    copy->vertices_ = vertices_;
    copy->normals_ = normals_;
    copy->uv_ = uv_;
    copy->colors_ = colors_;
    copy->triangles_ = triangles_;
    copy->bounds_ = bounds_;
    return copy;
}

std::unique_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    return PrimitiveMeshes::Build(type);
}

} // namespace engine
