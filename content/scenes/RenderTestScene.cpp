/*
 * Registers a scene builder that fills an empty scene with fog, sky colours, a camera, a sun,
 * rolling ground, five primitives, smoke, a curved line and a small overlay. A component on the
 * root object owns the materials and textures made here and hands out plain pointers to them, so
 * it is created before anything that is drawn with them. The overlay comes last and borrows the
 * same owner for its badge texture. After the build, the button's log message is the one piece of
 * behaviour added here.
 */
#include "content/scenes/RenderTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/HeightField.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <memory>

namespace hunt::content::scenes {
namespace {

using namespace engine;

// Materials and textures the scene makes for itself, kept alive by the scene's root object.
class RenderTestAssets : public Behaviour {
public:
    // Makes a new material on each call. The list holds owning pointers rather than the materials
    // themselves, so addresses already handed out stay valid when the list grows.
    Material* Make(const Color& color) {
        materials_.push_back(std::make_unique<Material>());
        materials_.back()->SetColor(color);
        return materials_.back().get();
    }
    // There is one slot for this texture: a second call would free the first one and leave its
    // users with a dead pointer. Badge works the same way.
    Texture2D* Checker() {
        checker_ = std::make_unique<Texture2D>(64, 64);
        checker_->FillChecker(Color(0.35f, 0.55f, 0.25f), Color(0.30f, 0.48f, 0.22f), 8);
        return checker_.get();
    }
    Texture2D* Badge() {
        badge_ = std::make_unique<Texture2D>(32, 32);
        badge_->FillVerticalGradient(Color(0.85f, 0.45f, 0.15f), Color(1.0f, 0.85f, 0.35f));
        return badge_.get();
    }

private:
    std::vector<std::unique_ptr<Material>> materials_;
    std::unique_ptr<Texture2D> checker_;
    std::unique_ptr<Texture2D> badge_;
};

// A UI object under `parent`, anchored at one point of it.
RectTransform* Place(const char* name, Transform* parent, const Vector2& anchor, const Vector2& position,
                     const Vector2& size) {
    auto* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    // With both anchors on one point the rect does not stretch, so the size delta is its full
    // size. The pivot is not set here; with a central one, the badge at 60 from the corner and 80
    // wide keeps a 20 unit margin.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// The overlay: a picture, a label and a button that logs its clicks.
void BuildCanvas(RenderTestAssets& assets) {
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    Transform* canvas = canvasObject->transform();

    auto* badge = Place("Badge", canvas, {0, 1}, {60, -60}, {80, 80})->gameObject()->AddComponent<Image>();
    badge->SetSprite(Sprite::Create(assets.Badge()));

    auto* title = Place("Title", canvas, {0.5f, 1}, {0, -40}, {600, 60})->gameObject()->AddComponent<Text>();
    title->SetText("Render test");
    title->SetFontSize(36);
    title->SetAlignment(TextAnchor::MiddleCenter);
    title->SetColor(Color::white);

    RectTransform* buttonRect = Place("Button", canvas, {1, 0}, {-130, 60}, {200, 60});
    auto* buttonImage = buttonRect->gameObject()->AddComponent<Image>();
    buttonImage->SetColor(Color(0.20f, 0.30f, 0.45f));
    auto* button = buttonRect->gameObject()->AddComponent<Button>();
    // The image on the same object is both the button's visible face and the graphic that its
    // state colours act on.
    button->SetTargetGraphic(buttonImage);
    button->onClick().AddListener([] { Log::Info("render test: button clicked"); });
    auto* caption = Place("Text", buttonRect->transform(), {0.5f, 0.5f}, {0, 0}, {200, 60})
                        ->gameObject()
                        ->AddComponent<Text>();
    caption->SetText("Press");
    caption->SetFontSize(28);
    caption->SetAlignment(TextAnchor::MiddleCenter);
    caption->SetColor(Color::white);
}

void BuildRenderTest() {
    auto* root = GameObject::Create("RenderTest");
    // The root object must outlast whatever is drawn with these assets, because destroying it
    // frees them.
    auto* assets = root->AddComponent<RenderTestAssets>();

    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    // Squared exponential fog leaves exp(-(density x distance)^2) of a surface's own colour: about
    // 53% at 100 units, since 0.8 squared is 0.64, and under 1% at 300, which hides the edge of
    // the ground.
    RenderSettings::SetFogDensity(0.008f);
    // The same colour as the sky's horizon below, so that distant ground fades into the sky
    // without a seam.
    RenderSettings::SetFogColor(Color(0.70f, 0.76f, 0.82f));
    RenderSettings::SetAmbientLight(Color(0.35f, 0.37f, 0.42f));
    if (Material* sky = RenderSettings::skybox()) {
        sky->SetColor("_SkyColor", Color(0.25f, 0.47f, 0.80f));
        sky->SetColor("_HorizonColor", Color(0.70f, 0.76f, 0.82f));
        sky->SetColor("_GroundColor", Color(0.40f, 0.38f, 0.33f));
    }

    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 4, -12});
    // Pitched 10 degrees down from 12 units back, the view's centre line drops about 2.1 and
    // passes over the origin at a height of about 1.9, among the shapes.
    cameraObject->transform()->SetRotation(Quaternion::Euler(10, 0, 0));
    cameraObject->AddComponent<Camera>()->SetFarClipPlane(1500);

    auto* sun = GameObject::Create("Directional Light");
    sun->transform()->SetRotation(Quaternion::Euler(45, -30, 0));
    auto* light = sun->AddComponent<Light>();
    light->SetColor(Color(1.0f, 0.96f, 0.88f));
    RenderSettings::SetSun(light);

    // Rolling ground, 600 m across, centred on the origin.
    HeightField field = HeightField::FromFunction(96, 96, {600, 1, 600}, [](float x, float z) {
        // The two terms peak at 3 and 1.5, so heights stay within 4.5 either side of zero.
        return 3.0f * std::sin(x * 0.03f) * std::cos(z * 0.025f) + 1.5f * std::sin(z * 0.07f + 1.0f);
    });
    auto* terrain = GameObject::Create("Terrain");
    float centreHeight = field.SampleHeight(300, 300);
    // The field runs from 0 to 600, so half of that is taken off to centre it. Subtracting the
    // height sampled in the middle puts the surface at y = 0 under the origin, where the shapes
    // stand.
    terrain->transform()->SetPosition({-300, -centreHeight, -300});
    terrain->AddComponent<MeshFilter>()->SetMesh(field.CreateMesh());
    // White leaves the checker's own colours untinted.
    Material* ground = assets->Make(Color::white);
    ground->SetMainTexture(assets->Checker());
    ground->SetMainTextureScale({40, 40});
    terrain->AddComponent<MeshRenderer>(ground);

    struct Placed {
        PrimitiveType type;
        Vector3 position;
        Color color;
    };
    const Placed shapes[] = {
        {PrimitiveType::Cube, {0, 1, 0}, Color(0.80f, 0.25f, 0.20f)},
        {PrimitiveType::Sphere, {-3, 1, 1}, Color(0.95f, 0.85f, 0.30f)},
        {PrimitiveType::Capsule, {3, 1.5f, 1}, Color(0.30f, 0.50f, 0.90f)},
        {PrimitiveType::Cylinder, {-6, 1.5f, 4}, Color(0.60f, 0.40f, 0.80f)},
        {PrimitiveType::Cone, {6, 1, 4}, Color(0.90f, 0.55f, 0.20f)},
    };
    for (const Placed& p : shapes) {
        GameObject* go = CreatePrimitive(p.type);
        go->transform()->SetPosition(p.position);
        // Each shape has its own material, so recolouring one leaves the others as they are.
        go->GetComponent<MeshRenderer>()->SetSharedMaterial(assets->Make(p.color));
    }

    auto* plume = GameObject::Create("Smoke");
    plume->transform()->SetPosition({0, 2, 0});
    // Turns the emitter's forward axis from +z to straight up, so the smoke rises; it starts at y
    // = 2, just above the red cube's top at 1.5.
    plume->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
    auto* smoke = plume->AddComponent<ParticleSystem>();
    smoke->SetStartColor(Color(0.9f, 0.9f, 0.9f, 0.5f));
    smoke->SetStartSpeed(1.5f);
    smoke->SetStartSize(0.8f);
    // At a speed of 1.5 for 3 seconds a particle climbs about 4.5 units before it dies, which sets
    // the plume's height.
    smoke->SetStartLifetime(3.0f);
    smoke->SetShapeAngle(12);
    smoke->SetShapeRadius(0.2f);

    auto* trail = GameObject::Create("Trail");
    auto* line = trail->AddComponent<LineRenderer>();
    line->SetPositions({{-8, 0.5f, -2}, {-4, 2.5f, -2}, {0, 3.5f, -2}, {4, 2.5f, -2}, {8, 0.5f, -2}});
    line->SetStartWidth(0.15f);
    line->SetEndWidth(0.02f);
    line->SetStartColor(Color(1, 1, 1, 0.9f));
    line->SetEndColor(Color(1, 0.6f, 0.2f, 0.2f));

    BuildCanvas(*assets);
}

} // namespace

void RegisterRenderTestScene() {
    SceneManager::RegisterBuildScene(90, "RenderTest", BuildRenderTest);
}

} // namespace hunt::content::scenes
