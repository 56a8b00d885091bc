/*
 * Turns a grid of height samples into point lookups, in-between heights and a terrain mesh.
 * Samples lie row by row in one array at row * columns + column, and both SampleHeight and
 * CreateMesh read them through At, so its clamping, its size.y factor and its zero for missing
 * samples apply to both. Column and row counts below 2 are treated as 2 throughout, which keeps
 * the divisions by count - 1 valid.
 */
#include "engine/render/HeightField.h"

#include <algorithm>
#include <cmath>

namespace engine {

HeightField HeightField::FromFunction(int columns, int rows, const Vector3& size,
                                      const std::function<float(float x, float z)>& height) {
    HeightField field;
    field.columns = std::max(2, columns);
    field.rows = std::max(2, rows);
    field.size = size;
    // The function returns finished heights, so the factor At multiplies by is set to 1 and the y
    // of the size argument has no effect.
    field.size.y = 1.0f;
    field.heights.resize(static_cast<std::size_t>(field.columns) * static_cast<std::size_t>(field.rows));
    for (int r = 0; r < field.rows; ++r) {
        for (int c = 0; c < field.columns; ++c) {
            float x = size.x * static_cast<float>(c) / static_cast<float>(field.columns - 1);
            float z = size.z * static_cast<float>(r) / static_cast<float>(field.rows - 1);
            field.heights[static_cast<std::size_t>(r * field.columns + c)] = height(x, z);
        }
    }
    return field;
}

float HeightField::At(int column, int row) const {
    int c = std::clamp(column, 0, std::max(2, columns) - 1);
    int r = std::clamp(row, 0, std::max(2, rows) - 1);
    auto i = static_cast<std::size_t>(r * std::max(2, columns) + c);
    return i < heights.size() ? heights[i] * size.y : 0.0f;
}

float HeightField::SampleHeight(float x, float z) const {
    int cols = std::max(2, columns);
    int rws = std::max(2, rows);
    // With 5 columns over a width of 100, x = 30 gives fx = 1.2, meaning cell 1 and fraction 0.2.
    // An extent of zero or less uses the first column or row.
    float fx = size.x > 0 ? std::clamp(x / size.x, 0.0f, 1.0f) * static_cast<float>(cols - 1) : 0.0f;
    float fz = size.z > 0 ? std::clamp(z / size.z, 0.0f, 1.0f) * static_cast<float>(rws - 1) : 0.0f;
    // At the far edge fx equals cols - 1; stepping back to the last cell makes tx 1, so the edge
    // sample takes full weight.
    int c = std::min(static_cast<int>(fx), cols - 2);
    int r = std::min(static_cast<int>(fz), rws - 2);
    float tx = fx - static_cast<float>(c);
    float tz = fz - static_cast<float>(r);
    float h0 = At(c, r) + (At(c + 1, r) - At(c, r)) * tx;
    float h1 = At(c, r + 1) + (At(c + 1, r + 1) - At(c, r + 1)) * tx;
    return h0 + (h1 - h0) * tz;
}

std::unique_ptr<Mesh> HeightField::CreateMesh() const {
    int cols = std::max(2, columns);
    int rws = std::max(2, rows);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    vertices.reserve(static_cast<std::size_t>(cols * rws));
    uvs.reserve(vertices.capacity());
    for (int r = 0; r < rws; ++r) {
        for (int c = 0; c < cols; ++c) {
            float u = static_cast<float>(c) / static_cast<float>(cols - 1);
            float v = static_cast<float>(r) / static_cast<float>(rws - 1);
            vertices.push_back({u * size.x, At(c, r), v * size.z});
            uvs.push_back({u, v});
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>((cols - 1) * (rws - 1) * 6));
    for (int r = 0; r + 1 < rws; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            // With 3 columns, the cell at row 0, column 1 has a = 1 and b = 4, giving triangles 1,
            // 4, 5 and 1, 5, 2.
            int a = r * cols + c;
            int b = a + cols; // one row further along +Z
            // Clockwise seen from above (+Y): a, b, b+1 then a, b+1, a+1.
            triangles.insert(triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    auto mesh = std::make_unique<Mesh>("Terrain");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace engine
