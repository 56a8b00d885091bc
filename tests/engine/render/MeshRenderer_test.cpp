/*
 * Checks when renderers share a material and when they get their own, then how materials store
 * named properties and load from data, and how a renderer's bounds follow its transform.
 * sharedMaterial() gives what the renderer currently draws with, while the first call to
 * material() puts a private copy in its place and later calls return that copy. Merely calling
 * material() therefore changes the renderer, which is why the sharing tests look at both after
 * each step.
 */
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Two primitives drawing one shared material.
class MaterialSharing : public hunt::test::EngineFixture {
protected:
    MaterialSharing() {
        // Ownership goes to Resources with the unique pointer; shared_ only refers to the
        // material.
        shared_ = Resources::Add("Bark", std::make_unique<Material>());
        // Differs from the default white, so a green copy must have been made from this material.
        shared_->SetColor(Color::green);
        a_ = CreatePrimitive(PrimitiveType::Cube, "A")->GetComponent<MeshRenderer>();
        b_ = CreatePrimitive(PrimitiveType::Cube, "B")->GetComponent<MeshRenderer>();
        a_->SetSharedMaterial(shared_);
        b_->SetSharedMaterial(shared_);
    }
    Material* shared_ = nullptr;
    MeshRenderer* a_ = nullptr;
    MeshRenderer* b_ = nullptr;
};

} // namespace

TEST_F(MaterialSharing, MaterialMakesOneCopyOnFirstAccessAndLeavesTheSharedOneAlone) {
    Material* own = a_->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared_);
    EXPECT_EQ(own->name(), "Bark (Instance)");
    EXPECT_EQ(own->color(), Color::green) << "the copy starts from the shared material";
    EXPECT_EQ(a_->material(), own) << "later calls return the same copy";
    EXPECT_EQ(a_->sharedMaterial(), own) << "the copy is what the renderer draws now";

    // Shows that the copy is separate: neither the shared material nor the other renderer may
    // change with it.
    own->SetColor(Color::red);
    EXPECT_EQ(shared_->color(), Color::green);
    EXPECT_EQ(b_->sharedMaterial(), shared_);

    // A change to the shared material shows on every renderer still using it, not on the copy.
    shared_->SetColor(Color::blue);
    EXPECT_EQ(b_->sharedMaterial()->color(), Color::blue);
    EXPECT_EQ(a_->material()->color(), Color::red);
}

TEST_F(MaterialSharing, AssigningASharedMaterialAgainDropsTheCopyFromUse) {
    // Held as a Ref and not a plain pointer because it is tested again after the material has been
    // destroyed.
    Ref<Material> copy = a_->material();
    a_->SetSharedMaterial(shared_);
    EXPECT_EQ(a_->sharedMaterial(), shared_);
    Material* second = a_->material();
    EXPECT_NE(second, shared_);
    EXPECT_NE(second, copy.get()) << "a new copy of the now-shared material";
    EXPECT_TRUE(copy) << "the old copy lives as long as the renderer";
    // Destroys the renderer along with its object, so a_ must not be used after this.
    Object::DestroyImmediate(a_->gameObject());
    EXPECT_FALSE(copy) << "copies go with their renderer";
}

TEST_F(MaterialSharing, MaterialsCopiesEverySlot) {
    auto* second = Resources::Add("Moss", std::make_unique<Material>());
    a_->SetSharedMaterials({shared_, second});
    // Each slot gets its own copy, in slot order. The copies then sit in the slots, so
    // sharedMaterials() and a second materials() call return the same pointers.
    std::vector<Material*> own = a_->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], shared_);
    EXPECT_NE(own[1], second);
    EXPECT_EQ(a_->sharedMaterials(), own);
    EXPECT_EQ(a_->materials(), own);
}

TEST_F(MaterialSharing, ARendererWithoutMaterialCopiesTheDefault) {
    MeshRenderer* bare = CreatePrimitive(PrimitiveType::Sphere)->GetComponent<MeshRenderer>();
    // Having no material is reported as null, though material() still finds something to copy.
    EXPECT_EQ(bare->sharedMaterial(), nullptr);
    Material* own = bare->material();
    ASSERT_NE(own, nullptr);
    // Were this the default itself, changing its colour would also affect other users of the
    // default.
    EXPECT_NE(own, Renderer::DefaultMaterial());
    EXPECT_EQ(own->color(), Color::white);
}

using MaterialProperties = hunt::test::EngineFixture;

TEST_F(MaterialProperties, NamedPropertiesAndTheirDefaults) {
    Material m;
    EXPECT_EQ(m.color(), Color::white);
    // An unset colour does not have one common default: the main colour starts white, emission
    // starts black.
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::black);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
    EXPECT_EQ(m.mainTexture(), nullptr);
    // A property counts as present when the material knows its name, even though its texture is
    // still null.
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_SkyColor"));

    Texture2D tex(2, 2);
    m.SetTexture("_MainTex", &tex);
    m.SetTextureOffset("_MainTex", {0.5f, 0});
    m.SetTextureScale("_MainTex", {2, 3});
    m.SetColor("_Color", Color::red);
    m.SetFloat("_Glossiness", 0.25f);
    // The short accessors and the underscore names reach the same stored values, so setting by one
    // is seen through the other.
    EXPECT_EQ(m.mainTexture(), &tex);
    EXPECT_EQ(m.mainTextureOffset().x, 0.5f);
    EXPECT_EQ(m.mainTextureScale().y, 3.0f);
    EXPECT_EQ(m.color(), Color::red);
    EXPECT_TRUE(m.HasProperty("_Glossiness"));

    EXPECT_FALSE(m.transparent());
    m.SetTransparent(true);
    EXPECT_TRUE(m.transparent());
    // Setting the flag is enough to move the material to the transparent queue.
    EXPECT_EQ(m.renderQueue(), Material::kTransparentDefaultQueue);

    std::unique_ptr<Material> clone = m.Clone();
    // The clone points to the same texture and does not copy it, so `tex` has to outlive both
    // materials.
    EXPECT_EQ(clone->mainTexture(), &tex);
    EXPECT_EQ(clone->GetFloat("_Glossiness"), 0.25f);
    EXPECT_TRUE(clone->transparent());
}

TEST_F(MaterialProperties, ReadsTheDataFileForm) {
    Resources::AddJson("Leaves", {{"width", 2}, {"height", 2}, {"color", "#00FF00"}});
    // Common properties have keys of their own, while the "floats", "colors" and "textures" groups
    // take properties by name. Textures are given as resource names, here "Leaves" from above.
    Resources::AddJson("Canopy", {{"class", "Material"},
                                  {"color", "#FF0000"},
                                  {"mainTexture", "Leaves"},
                                  {"mainTextureScale", {4, 2}},
                                  {"emission", "#202020"},
                                  {"transparent", true},
                                  {"floats", {{"_Cutoff", 0.5}}},
                                  {"colors", {{"_TintColor", "#0000FF"}}},
                                  {"textures", {{"_DetailTex", "Leaves"}}}});
    Resources::AddJson("Dusk", {{"shader", "Skybox"}, {"colors", {{"_SkyColor", "#102040"}}}});
    auto* canopy = Resources::Load<Material>("Canopy");
    ASSERT_NE(canopy, nullptr);
    EXPECT_EQ(canopy->color(), Color::red);
    ASSERT_NE(canopy->mainTexture(), nullptr);
    EXPECT_EQ(canopy->mainTexture()->GetPixel(0, 0), Color::green);
    EXPECT_EQ(canopy->mainTextureScale().x, 4.0f);
    EXPECT_TRUE(canopy->transparent());
    EXPECT_FLOAT_EQ(canopy->GetFloat("_Cutoff"), 0.5f);
    EXPECT_EQ(canopy->GetColor("_TintColor"), Color::blue);
    // Both mentions of "Leaves" lead to one loaded texture, not to two equal ones.
    EXPECT_EQ(canopy->GetTexture("_DetailTex"), canopy->mainTexture());
    // 0x20 is 32, and 32 / 255 is about 0.125.
    EXPECT_NEAR(canopy->emission().r, 0x20 / 255.0f, 1e-6f);

    // The typed loads say in code what to build, but the untyped Load below has only the "class"
    // entry to go by, so the types are registered first.
    Renderer::RegisterAssetTypes();
    Resources::AddJson("Night", {{"class", "Material"}, {"shader", "Skybox"}});
    EXPECT_NE(dynamic_cast<Material*>(Resources::Load("Night")), nullptr) << "a file naming its class";

    auto* dusk = Resources::Load<Material>("Dusk");
    ASSERT_NE(dusk, nullptr);
    EXPECT_EQ(dusk->shader(), ShaderKind::Skybox);
    EXPECT_NEAR(dusk->GetColor("_SkyColor").b, 0x40 / 255.0f, 1e-6f);
    EXPECT_NE(dusk->GetColor("_HorizonColor"), Color::black) << "the sky kind keeps its other defaults";
}

TEST_F(MaterialProperties, BoundsFollowTheTransform) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube);
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 4, 2});
    go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    Bounds b = go->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(b.center.x, 10, 1e-5f);
    // A half height of 0.5 times the scale of 4 gives 2, and a turn about the y axis leaves it
    // alone.
    EXPECT_NEAR(b.extents.y, 2, 1e-5f);
    // The half sizes in x and z are both 1. Turned by 45 degrees they add up along x to cos 45 +
    // sin 45, which is about 1.414.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f) << "a turned box needs a wider axis-aligned box";
}
