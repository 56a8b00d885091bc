/*
 * Builds Bullet shapes together with the arrays they point into. Each shape lists its data holder
 * as a base before the Bullet base, so the arrays are constructed first and destroyed last.
 */
#include "engine/physics/OwnedShapes.h"

namespace engine::detail {

// `data` here is the holder's member, already filled when the Bullet constructor reads it; the
// parameter has been moved from.
OwnedMeshShape::OwnedMeshShape(std::unique_ptr<MeshData> meshData)
    : MeshDataHolder{std::move(meshData)}, btBvhTriangleMeshShape(&data->array, true) {}

// The 1 makes y the up axis, and false keeps the default diagonal of the quads.
OwnedHeightfieldShape::OwnedHeightfieldShape(int width, int length, std::unique_ptr<HeightData> heightData,
                                             float minHeight, float maxHeight)
    : HeightDataHolder{std::move(heightData)},
      btHeightfieldTerrainShape(width, length, data->heights.data(), minHeight, maxHeight, 1, false) {}

std::unique_ptr<MeshData> MakeMeshData(const std::vector<btVector3>& positions,
                                       const std::vector<int>& indices) {
    auto data = std::make_unique<MeshData>();
    data->vertices.reserve(positions.size() * 3);
    for (const btVector3& p : positions) {
        data->vertices.push_back(p.x());
        data->vertices.push_back(p.y());
        data->vertices.push_back(p.z());
    }
    // Bullet gets raw pointers into these vectors, so they must not be resized afterwards. Handing
    // on the unique_ptr is fine, since the MeshData itself stays put.
    data->indices = indices;
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    mesh.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    mesh.m_numVertices = static_cast<int>(positions.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    mesh.m_vertexStride = 3 * static_cast<int>(sizeof(btScalar));
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    data->array.addIndexedMesh(mesh, PHY_INTEGER);
    return data;
}

} // namespace engine::detail
