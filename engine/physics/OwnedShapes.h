#pragma once

// Internal to the physics service: Bullet mesh and height-field shapes that own the arrays Bullet reads
// from (Bullet keeps only pointers to them).

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace engine::detail {

// Triangle data in the layout Bullet reads: x, y, z per vertex, three indices per triangle.
struct MeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

struct MeshDataHolder {
    std::unique_ptr<MeshData> data;
};

// A static triangle mesh with its own copy of the triangles.
class OwnedMeshShape : private MeshDataHolder, public btBvhTriangleMeshShape {
public:
    // `data` must hold at least one triangle.
    explicit OwnedMeshShape(std::unique_ptr<MeshData> data);
};

struct HeightData {
    std::vector<float> heights;
};

struct HeightDataHolder {
    std::unique_ptr<HeightData> data;
};

// A height field with its own copy of the heights (`width` x `length` samples, row by row along length).
class OwnedHeightfieldShape : private HeightDataHolder, public btHeightfieldTerrainShape {
public:
    OwnedHeightfieldShape(int width, int length, std::unique_ptr<HeightData> data, float minHeight,
                          float maxHeight);
};

// Builds the triangle-mesh data from positions and triangle indices (already checked).
std::unique_ptr<MeshData> MakeMeshData(const std::vector<btVector3>& positions,
                                       const std::vector<int>& indices);

} // namespace engine::detail
