/*
 * Sets two glowing projectiles over a launch pad, one meant for a point on the ground and one for
 * a dummy, and binds a button to each. A click calls that projectile's launch method, and the
 * readout turns the projectile's moving flags into a word every frame. Target positions and splash
 * effects are stored before the buttons exist, so a launch finds them in place.
 */
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/ToolTestScenes.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/ProjectileController.h"

#include <fmt/format.h>

namespace hunt::content::scenes::tools {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Ref;
using engine::Vector3;

// Designer values: how fast the projectiles close in, where the free one lands and where the dummy
// stands.
constexpr float kInterpolationRate = 2.5f;
const Vector3 kLandingPoint{-4.0f, 0.0f, 14.0f};
const Vector3 kDummyAt{5.0f, 1.0f, 14.0f};

// A glowing ball with a small light.
ProjectileController* Projectile(const char* name, const Vector3& at) {
    GameObject* go = Shape(PrimitiveType::Sphere, name, at, {0.4f, 0.4f, 0.4f}, "Mat_Vfx_MuzzleFlash", false);
    auto* glow = go->AddComponent<engine::Light>();
    glow->SetType(engine::LightType::Point);
    glow->SetColor(engine::Color(1.0f, 0.7f, 0.3f));
    glow->SetRange(4.0f);
    auto* projectile = go->AddComponent<ProjectileController>();
    projectile->interpolationRate = kInterpolationRate;
    return projectile;
}

// Returns a live object in the scene, not an asset; it is switched off as soon as it is spawned so
// that the effect stays out of sight for now.
GameObject* InactiveTemplate(const char* prefab) {
    GameObject* go = engine::Prefabs::Spawn(prefab);
    go->SetActive(false);
    return go;
}

// Tells where each projectile is.
class ProjectileReadout : public engine::Behaviour {
public:
    Ref<ProjectileController> free;
    Ref<ProjectileController> onEnemy;
    Ref<engine::Text> line;

    void Update() override {
        if (line) {
            // State tests each reference by itself, so a projectile that goes away changes its own
            // word and not the other's.
            line->SetText(fmt::format("Free flight: {}   onto the dummy: {}", State(free), State(onEnemy)));
        }
    }

private:
    static std::string State(const Ref<ProjectileController>& p) {
        if (!p) {
            return "gone";
        }
        // The "or" binds tighter than the conditional, so either flag alone gives "flying".
        return p->isMoving || p->isMovingOnEnemy ? "flying" : "ready";
    }
};

} // namespace

void BuildProjectileTest() {
    engine::Transform* canvas = BuildStage("Projectile test");
    BuildCamera({0.0f, 4.0f, -9.0f}, {0.0f, 1.0f, 9.0f});
    Shape(PrimitiveType::Cube, "Launch Pad", {0.5f, 0.25f, 0.0f}, {3.0f, 0.5f, 1.5f}, "Mat_Showcase_Stage");
    Shape(PrimitiveType::Cylinder, "Landing Mark", kLandingPoint, {1.5f, 0.02f, 1.5f}, "Mat_Creature_Cream",
          false);
    GameObject* dummy =
        Shape(PrimitiveType::Cube, "Target Dummy", kDummyAt, {1.0f, 2.0f, 0.6f}, "Mat_Creature_BearFur");

    ProjectileController* free = Projectile("Projectile", {-0.3f, 1.0f, 0.0f});
    free->targetPosition = kLandingPoint;
    free->splashParticles = InactiveTemplate("Vfx_WaterHit");
    ProjectileController* onEnemy = Projectile("Projectile On Enemy", {1.3f, 1.0f, 0.0f});
    // The aim comes to (5, 1.2, 13.65). The dummy is 0.6 deep around z = 14, so its near face is
    // at 13.7 and the aim lies 0.05 in front of it.
    onEnemy->targetPosition = kDummyAt + Vector3(0.0f, 0.2f, -0.35f);
    onEnemy->splashParticlesOnEnemy = InactiveTemplate("Vfx_FleshHit");

    // The launch operations bound to two buttons, as a designer binds them.
    Ref<ProjectileController> freeRef(free);
    // The listeners outlive this function, so they hold copies of the references and test the
    // projectile on each click; once it is gone, a click does nothing.
    Ref<ProjectileController> enemyRef(onEnemy);
    Ref<GameObject> dummyRef(dummy);
    // Both buttons hang from the bottom right corner. At 64 high, the lower one spans 20 to 84 and
    // this one 100 to 164, a gap of 16.
    menu::NewButton("Launch", canvas, {1.0f, 0.0f}, {-20.0f, 100.0f}, {300.0f, 64.0f}, "Launch")
        ->onClick()
        .AddListener([freeRef] {
            if (freeRef) {
                freeRef->LaunchProjectile();
            }
        });
    menu::NewButton("Launch At Enemy", canvas, {1.0f, 0.0f}, {-20.0f, 20.0f}, {300.0f, 64.0f},
                    "Launch at dummy")
        ->onClick()
        .AddListener([enemyRef, dummyRef] {
            if (enemyRef) {
                enemyRef->LaunchProjectileOnEnemyHit(dummyRef.get());
            }
        });
    auto* readout = GameObject::Create("Readout")->AddComponent<ProjectileReadout>();
    readout->free = free;
    readout->onEnemy = onEnemy;
    readout->line = Readout(canvas, 0);
}

} // namespace hunt::content::scenes::tools
