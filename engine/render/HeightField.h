#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A grid of heights over a rectangle of ground: what a terrain is made of. Sample (0, 0) sits at the
// local origin's corner (x = 0, z = 0); samples run along +X first, then along +Z.
struct HeightField {
    int columns = 2;            // samples along X (at least 2)
    int rows = 2;               // samples along Z (at least 2)
    Vector3 size{100, 1, 100};  // extent along X and Z; heights are multiplied by size.y
    std::vector<float> heights; // columns * rows samples; missing ones count as 0

    // A field of `columns` x `rows` samples whose heights come from `height(x, z)` in local units.
    static HeightField FromFunction(int columns, int rows, const Vector3& size,
                                    const std::function<float(float x, float z)>& height);

    // The sample at a grid point (clamped to the grid), times size.y.
    float At(int column, int row) const;
    // The height at a local position (bilinear between samples, clamped to the field).
    float SampleHeight(float x, float z) const;
    // A terrain mesh of the field: one vertex per sample, smooth normals, texture coordinates over
    // the whole field (0..1).
    std::unique_ptr<Mesh> CreateMesh() const;
};

} // namespace engine
