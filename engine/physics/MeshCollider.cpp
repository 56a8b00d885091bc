/*
 * Keeps a mesh's vertices and triangle indices and builds a Bullet shape from them for a given
 * scale: a convex hull, or a triangle mesh that owns its arrays. SetMesh filters the indices up
 * front, so BuildShape can hand them on unchecked. Replacing the mesh or switching the convex flag
 * ends in ShapeChanged.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/OwnedShapes.h"

#include <btBulletCollisionCommon.h>

namespace engine {

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles, bool convex)
    : convex_(convex) {
    SetMesh(std::move(vertices), std::move(triangles));
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    std::vector<int> kept;
    kept.reserve(triangles.size());
    int dropped = 0;
    int count = static_cast<int>(vertices.size());
    // The bound skips a trailing partial triangle: 7 indices give triangles at 0 and 3, and the
    // last index is left out.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i];
        int b = triangles[i + 1];
        int c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {a, b, c});
    }
    if (dropped > 0 || triangles.size() % 3 != 0) {
        Log::Warningf("MeshCollider on '{}': dropped {} triangle(s) with indices out of range{}", name(),
                      dropped, triangles.size() % 3 != 0 ? " and a trailing partial triangle" : "");
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex == convex_) {
        return;
    }
    convex_ = convex;
    ShapeChanged();
}

detail::ShapeBuild MeshCollider::BuildShape(const Vector3& scale) const {
    std::vector<btVector3> points;
    points.reserve(vertices_.size());
    for (const Vector3& v : vertices_) {
        // The scale is baked into the points, so a different scale needs a new shape.
        points.push_back(detail::ToBullet(Vector3::Scale(v, scale)));
    }
    if (convex_) {
        // With no points there is no first element to take the address of, so an empty compound
        // stands in as a shape that touches nothing.
        if (points.empty()) {
            return {std::make_unique<btCompoundShape>(), Vector3::zero};
        }
        // The hull takes every vertex, even ones no kept triangle uses. The stride is the whole
        // btVector3, which carries a fourth, unused scalar.
        auto hull = std::make_unique<btConvexHullShape>(&points[0].x(), static_cast<int>(points.size()),
                                                        static_cast<int>(sizeof(btVector3)));
        hull->optimizeConvexHull();
        hull->setMargin(0.005f);
        return {std::move(hull), Vector3::zero};
    }
    // OwnedMeshShape needs at least one triangle, and filtering may have left none.
    if (triangles_.empty()) {
        return {std::make_unique<btCompoundShape>(), Vector3::zero};
    }
    auto mesh = std::make_unique<detail::OwnedMeshShape>(detail::MakeMeshData(points, triangles_));
    mesh->setMargin(0.01f);
    return {std::move(mesh), Vector3::zero};
}

} // namespace engine
