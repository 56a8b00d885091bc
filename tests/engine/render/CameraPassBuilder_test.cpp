/*
 * Places shapes and lights around a camera, builds the camera's pass and inspects the batches and
 * lighting that come out. Objects stay in the scene until a test removes them, so counts from
 * later builds include what was placed earlier. Between them the tests cover how renderers are
 * grouped into instanced draws, which are left out, how transparent ones are ordered, which light
 * is the sun and when a simpler mesh is drawn.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPassBuilder.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A camera at the origin looking along +Z and a helper placing cubes.
class PassBuilding : public hunt::test::EngineFixture {
protected:
    PassBuilding() { camera_ = GameObject::Create("Cam")->AddComponent<Camera>(); }
    MeshRenderer* Cube(const Vector3& at, Material* material = nullptr) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube);
        go->transform()->SetPosition(at);
        auto* r = go->GetComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        return r;
    }
    // Returns a reference to the fixture's own pass_, which the next call fills again. Results
    // read through an earlier reference change with it.
    const CameraPass& Build() {
        CameraPassBuilder::Build(*camera_, Renderer::Instance(), pass_);
        return pass_;
    }
    Camera* camera_ = nullptr;
    CameraPass pass_;
};

// Counts drawn objects rather than batches: cubes that share mesh and material form one batch,
// however many there are.
int Instances(const std::vector<MeshBatch>& batches) {
    int n = 0;
    for (const MeshBatch& b : batches) {
        n += static_cast<int>(b.instanceCount);
    }
    return n;
}

} // namespace

TEST_F(PassBuilding, SharedMaterialsBatchAndOwnCopiesDoNot) {
    Material shared;
    for (int i = 0; i < 50; ++i) {
        // Ten columns by five rows, from (-5, -2) for i = 0 to (4, 2) for i = 49, all within view
        // at distance 20. The integer division in i / 10 picks the row.
        Cube({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 20}, &shared);
    }
    const CameraPass& pass = Build();
    ASSERT_EQ(pass.opaque.size(), 1u) << "one mesh, one material: one instanced draw";
    EXPECT_EQ(pass.opaque[0].instanceCount, 50u);
    EXPECT_EQ(pass.instances.size(), 50u);

    // material() gives each of these cubes a private copy, so equal colours do not bring them
    // together: one batch of 50 plus two single ones makes 3.
    Cube({0, 0, 15})->material()->SetColor(Color::red);
    Cube({1, 0, 15})->material()->SetColor(Color::red);
    EXPECT_EQ(Build().opaque.size(), 3u) << "each renderer's own copy is its own material";
}

TEST_F(PassBuilding, CullsByLayerFrustumAndEnabledState) {
    Material m;
    Cube({0, 0, 10}, &m);
    Cube({0, 0, -10}, &m);  // behind
    Cube({500, 0, 10}, &m); // far off to the side
    Cube({0, 0, 2000}, &m); // beyond the far plane
    MeshRenderer* layered = Cube({0, 1, 10}, &m);
    layered->gameObject()->SetLayer(8);
    MeshRenderer* off = Cube({0, -1, 10}, &m);
    off->SetEnabled(false);
    // Of the six cubes, the plain one and the one on layer 8 are left.
    EXPECT_EQ(Instances(Build().opaque), 2);
    // Clears bit 8 and keeps the other layers, which takes away the layered cube.
    camera_->SetCullingMask(~(1 << 8));
    EXPECT_EQ(Instances(Build().opaque), 1);
    // A box straddling the frustum's edge is kept.
    Cube({0, 0, 0.2f}, &m);
    EXPECT_EQ(Instances(Build().opaque), 2);
}

TEST_F(PassBuilding, TransparentMeshesSortFarToNearAfterOpaqueOnes) {
    Material glass;
    glass.SetTransparent(true);
    Material solid;
    // Placed at 10, 30 and 20, so neither creation order nor its reverse would pass for the
    // expected 30, 20, 10.
    Cube({0, 0, 10}, &glass);
    Cube({0, 0, 30}, &glass);
    Cube({0, 0, 20}, &glass);
    Cube({0, 0, 5}, &solid);
    const CameraPass& pass = Build();
    ASSERT_EQ(pass.transparent.size(), 3u);
    EXPECT_GT(pass.transparent[0].distance, pass.transparent[1].distance);
    EXPECT_GT(pass.transparent[1].distance, pass.transparent[2].distance);
    EXPECT_EQ(Instances(pass.opaque), 1);
}

TEST_F(PassBuilding, TheSunIsTheSettingOrTheBrightestDirectionalLight) {
    auto make = [](float intensity, float pitch) {
        GameObject* go = GameObject::Create("Light");
        go->transform()->SetRotation(Quaternion::Euler(pitch, 0, 0));
        // The type is left at its default, which has to be directional for the first two lights to
        // compete as the sun.
        auto* l = go->AddComponent<Light>();
        l->SetIntensity(intensity);
        return l;
    };
    make(0.5f, 10);
    Light* bright = make(2.0f, 60);
    // Brighter than both directional lights, so it would become the sun if brightness were
    // compared without regard to type.
    Light* point = make(3.0f, 0);
    point->SetType(LightType::Point);
    point->transform()->SetPosition({0, 0, 3});
    const CameraPass& pass = Build();
    // Light colours arrive already multiplied by intensity, hence 2.0 for the sun here and 3.0 for
    // the point light below.
    EXPECT_FLOAT_EQ(pass.lighting.sunColor.r, 2.0f);
    EXPECT_NEAR(pass.lighting.sunDirection.y, bright->transform()->forward().y, 1e-5f);
    EXPECT_EQ(pass.lighting.pointCount, 1);
    EXPECT_FLOAT_EQ(pass.lighting.pointColor[0].g, 3.0f);

    // Dimmer than both other directional lights, so only the explicit setting can make it the sun.
    Light* chosen = make(0.1f, 30);
    RenderSettings::SetSun(chosen);
    EXPECT_FLOAT_EQ(Build().lighting.sunColor.r, 0.1f);
    // There is no falling back to `bright`: as long as a sun is chosen, disabling it leaves the
    // sunlight at 0.
    chosen->SetEnabled(false);
    EXPECT_FLOAT_EQ(Build().lighting.sunColor.r, 0.0f) << "a disabled chosen sun gives no sunlight";
}

TEST_F(PassBuilding, RoundShapesAFewPixelsAcrossDrawTheirCoarserVersion) {
    struct Case {
        PrimitiveType shape;
        float distance;
        bool coarser;
    };
    // The sphere appears near and far to show that distance makes the difference, and the cube
    // keeps its full mesh even at 200. A sphere at 0.2 is almost on top of the camera and must not
    // be mistaken for a small one.
    const Case cases[] = {{PrimitiveType::Sphere, 5, false},   {PrimitiveType::Sphere, 200, true},
                          {PrimitiveType::Capsule, 200, true}, {PrimitiveType::Cylinder, 200, true},
                          {PrimitiveType::Cone, 200, true},    {PrimitiveType::Cube, 200, false},
                          {PrimitiveType::Sphere, 0.2f, false}};
    for (const Case& c : cases) {
        GameObject* go = CreatePrimitive(c.shape);
        go->transform()->SetPosition({0, 0, c.distance});
        const Mesh* full = go->GetComponent<MeshFilter>()->sharedMesh();
        const CameraPass& pass = Build();
        ASSERT_EQ(pass.opaque.size(), 1u);
        const Mesh* drawn = pass.opaque[0].mesh;
        if (c.coarser) {
            ASSERT_EQ(drawn, full->distantVersion()) << full->name() << " at " << c.distance;
            // Whole-number form of "at most half as many": twice the coarse count may equal the
            // full count but not exceed it.
            EXPECT_LT(drawn->triangles().size() * 2, full->triangles().size() + 1);
            EXPECT_NEAR(drawn->bounds().extents.y, full->bounds().extents.y, 1e-4f) << "the same shape";
        } else {
            EXPECT_EQ(drawn, full) << full->name() << " at " << c.distance;
        }
        // Removed at once, so that the next shape is again the single opaque batch asserted above.
        GameObject::DestroyImmediate(go);
    }
}
