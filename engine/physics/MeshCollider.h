#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A collider made of triangles in the object's local space. Static meshes are one-sided for ray casts
// (a face is hit from the side its clockwise winding faces); a convex mesh uses the hull of its
// vertices and may move with a rigid body.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    // A mesh from vertices and triangle indices (three per triangle).
    MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles, bool convex = false);

    // Replaces the mesh. Triangles with an index out of range are dropped (and logged).
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    // The mesh's vertices in the object's local space.
    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return triangles_; }
    // Whether the collider is the convex hull of the vertices.
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    detail::ShapeBuild BuildShape(const Vector3& scale) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

} // namespace engine
