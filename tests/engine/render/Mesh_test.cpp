/*
 * Checks mesh data on the CPU, where no picture is needed: sizes, winding, normals, versions and
 * sharing. The tests rest on one rule, that Cross(b - a, c - a) of a triangle points to the side
 * it is seen from. Primitives, hand-filled meshes and the height field's terrain must keep to it.
 * The last test goes on to game objects, whose filters share one mesh until one asks for its own
 * copy.
 */
#include "engine/core/GameObject.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/HeightField.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

using MeshTests = hunt::test::EngineFixture;

TEST_F(MeshTests, PrimitivesHaveTheirSizesAndFacesWindTowardsTheirNormals) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},    {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Cone, {1, 1, 1}},    {PrimitiveType::Plane, {10, 0, 10}},
        {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Mesh> mesh = Mesh::CreatePrimitive(c.type);
        SCOPED_TRACE(mesh->name());
        EXPECT_TRUE(Near(mesh->bounds().size(), c.size, 1e-3f));
        EXPECT_TRUE(Near(mesh->bounds().center, Vector3::zero, 1e-3f));
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
        ASSERT_FALSE(mesh->triangles().empty());
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        int wrong = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            auto a = static_cast<std::size_t>(t[i]);
            auto b = static_cast<std::size_t>(t[i + 1]);
            auto d = static_cast<std::size_t>(t[i + 2]);
            Vector3 face = Vector3::Cross(v[b] - v[a], v[d] - v[a]);
            // The sum of the corner normals stands for the whole triangle, as on curved shapes the
            // three differ. Just the sign counts, so nothing is normalised. For (0,0,0), (0,1,0),
            // (1,1,0) the cross product is (0,0,-1), which is the front of a quad. Zero-area
            // triangles give 0 and count as wrong.
            if (Vector3::Dot(face, n[a] + n[b] + n[d]) <= 0.0f) {
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "every triangle winds clockwise seen from the side its normals face";
    }
    std::unique_ptr<Mesh> quad = Mesh::CreatePrimitive(PrimitiveType::Quad);
    EXPECT_TRUE(Near(quad->normals()[0], Vector3::back)) << "a quad faces a camera looking along +Z";
}

TEST_F(MeshTests, BadTrianglesAreLoggedAndIgnored) {
    Mesh mesh("Bad");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2});
    auto version = mesh.version();
    // Index 3 is one past the three vertices, and two indices make no whole triangle. Both calls
    // must leave the old list and the version as they were.
    mesh.SetTriangles({0, 1, 3});
    mesh.SetTriangles({0, 1});
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh.version(), version);
    EXPECT_EQ(log_.Count(LogLevel::Error, "Mesh 'Bad'"), 2);
}

TEST_F(MeshTests, RecalculateNormalsPointsOutOfTheFrontSide) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals()) {
        EXPECT_TRUE(Near(n, Vector3::back));
    }
    EXPECT_TRUE(Near(mesh.bounds().max(), {1, 1, 0}));
}

TEST_F(MeshTests, HeightFieldSamplesBetweenPointsAndBuildsATerrain) {
    HeightField field;
    field.columns = 3;
    field.rows = 2;
    field.size = {20, 2, 10};
    // Stored row by row: At(2, 1) is index 1 * 3 + 2 = 5, height 3, and size.y 2 makes it 6.
    field.heights = {0, 1, 2, 1, 2, 3};
    EXPECT_FLOAT_EQ(field.At(2, 1), 6.0f) << "heights scale by size.y";
    // Three columns over 20 and two rows over 10 make cells of 10 by 10, so (5, 5) is the middle
    // of the first cell. Its edges average 0.5 and 1.5, their mean is 1, and size.y doubles it to
    // 2.
    EXPECT_FLOAT_EQ(field.SampleHeight(5, 5), (0.5f + 1.5f) / 2 * 2);
    EXPECT_FLOAT_EQ(field.SampleHeight(-50, 0), 0.0f) << "outside the field clamps to its edge";
    EXPECT_FLOAT_EQ(field.SampleHeight(20, 10), 6.0f);

    std::unique_ptr<Mesh> terrain = field.CreateMesh();
    EXPECT_EQ(terrain->vertexCount(), 6);
    EXPECT_EQ(terrain->triangles().size(), 2u * 2u * 3u);
    EXPECT_TRUE(Near(terrain->bounds().max(), {20, 6, 10}));
    for (const Vector3& n : terrain->normals()) {
        EXPECT_GT(n.y, 0.5f) << "a gentle slope faces up";
    }

    // The function gets field coordinates, not point indices: 5 points over 8 are 2 apart, so (4,
    // 2) lies on a point and gives 4 + 2.
    HeightField made = HeightField::FromFunction(5, 5, {8, 1, 8}, [](float x, float z) { return x + z; });
    EXPECT_FLOAT_EQ(made.SampleHeight(4, 2), 6.0f);
}

TEST_F(MeshTests, CreatePrimitiveGivesAFilterAndRendererSharingOneMesh) {
    GameObject* a = CreatePrimitive(PrimitiveType::Capsule);
    GameObject* b = CreatePrimitive(PrimitiveType::Capsule, "Other");
    EXPECT_EQ(a->name(), "Capsule");
    EXPECT_EQ(b->name(), "Other");
    EXPECT_EQ(a->components().size(), 3u) << "transform, filter and renderer: no collider";
    ASSERT_NE(a->GetComponent<MeshRenderer>(), nullptr);
    auto* fa = a->GetComponent<MeshFilter>();
    auto* fb = b->GetComponent<MeshFilter>();
    EXPECT_EQ(fa->sharedMesh(), fb->sharedMesh());
    EXPECT_EQ(fa->sharedMesh(), PrimitiveMeshes::Shared(PrimitiveType::Capsule));

    // The first mesh() call swaps in a private copy and the next returns that same one, while the
    // other filter keeps the shared capsule.
    Mesh* own = fa->mesh();
    EXPECT_NE(own, fb->sharedMesh()) << "mesh() copies before edits";
    EXPECT_EQ(fa->mesh(), own);
    EXPECT_EQ(own->vertexCount(), fb->sharedMesh()->vertexCount());
}
