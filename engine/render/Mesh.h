#pragma once

#include "engine/core/NamedObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The built-in shapes. Sizes: Cube 1x1x1; Sphere diameter 1; Capsule radius 0.5, height 2 along Y;
// Cylinder diameter 1, height 2 along Y; Cone base diameter 1 at y = -0.5, tip at y = 0.5; Plane 10x10 in
// XZ facing up; Quad 1x1 in XY facing -Z (towards a camera looking along +Z). All centred on the origin.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone };

// Triangle geometry with per-vertex normals, texture coordinates and colours. Triangles wind clockwise
// seen from their front side. Changes reach the GPU on the next draw (the version grows with each).
class Mesh : public NamedObject {
public:
    // An empty mesh.
    Mesh();
    // An empty mesh with a name.
    explicit Mesh(std::string name);

    // Vertex positions; setting them recomputes the bounds. Other vertex lists must match their length
    // (or be empty) to be used.
    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    // Per-vertex normals (empty: flat lighting from RecalculateNormals is advised).
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    // Per-vertex texture coordinates.
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    // Per-vertex colours, multiplied with the material colour (empty: white).
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);
    // Three vertex indices per triangle; a list with a bad index or length is logged and ignored.
    const std::vector<int>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<int> triangles);

    // Number of vertices.
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // The box around every vertex, in the mesh's own space.
    const Bounds& bounds() const { return bounds_; }
    // Recomputes the bounds from the vertices.
    void RecalculateBounds();
    // Recomputes smooth normals from the triangles (area-weighted average at each vertex).
    void RecalculateNormals();
    // Removes all vertices and triangles.
    void Clear();

    // Grows with every change; the GPU copy is refreshed when it differs.
    std::uint64_t version() const { return version_; }
    // A separate copy of this mesh (same geometry, name + " (Instance)" unless given).
    std::unique_ptr<Mesh> Clone(std::string name = {}) const;

    // A new mesh of one of the built-in shapes.
    static std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type);

    // A coarser copy of the same shape drawn in its place where a copy is only a few pixels across (the
    // built-in round shapes have one); null: this mesh is drawn at every size. Not owned.
    Mesh* distantVersion() const { return distantVersion_.get(); }
    void SetDistantVersion(Mesh* mesh) { distantVersion_ = mesh; }

private:
    void Touch() { ++version_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    Ref<Mesh> distantVersion_;
};

} // namespace engine
