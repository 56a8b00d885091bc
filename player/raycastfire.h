#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "player/ActionBulletShooter.h"

namespace engine {
class Camera;
class Image;
class Transform;
} // namespace engine

namespace KorvelScripts {
class AICharacter;
class SO_Level;
class SO_MainManager;
class UiGamePlay;
} // namespace KorvelScripts

class FPSInputController;

// The machine-gun rig's firer: it casts the spread rays of each shot, pushes bodies, sends damage,
// places impact decals, colours the crosshair and decides on the bullet camera for the decisive shot.
class raycastfire : public ActionBulletShooter {
public:
    // The firer of the scene's machine-gun rig.
    inline static engine::Ref<raycastfire> Instance;
    // Set while a bullet camera flies: the gun's field of view stands still.
    inline static bool isSlowMoTrue = false;

    float force = 500.0f;
    float damage = 0.0f;
    float range = 100.0f;
    engine::LayerMask mask = engine::LayerMask(~0);
    int projectilecount = 1;
    float inaccuracy = 0.1f;
    // The tracer line template (it carries a line renderer).
    engine::Prefab lineprefab;
    engine::Ref<engine::Transform> currentmuzzle;
    engine::Prefab impactnormal, impactconcrete, impactwood, impactblood, impactwater, impactmetal,
        impactglass, impactnodecal, impactmelee;
    engine::Ref<engine::Camera> NormalCamera;
    engine::Ref<KorvelScripts::SO_MainManager> soMainManager;
    engine::Ref<FPSInputController> inputControl;
    engine::Ref<KorvelScripts::SO_Level> soLevel;
    engine::Ref<KorvelScripts::UiGamePlay> sUiGamePlay;
    engine::Prefab sActionBullet;
    engine::Ref<engine::Transform> MuzzlePoint;
    engine::Prefab bulletslow;
    bool Bullets = true;
    engine::Ref<KorvelScripts::AICharacter> TargetAICharacter;
    // The crosshair image.
    engine::Ref<engine::Image> Aim;
    // A bullet camera is running: rays do nothing.
    bool ActionSlowMotion = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // One spread ray of a shot.
    void firebullet();
    // `projectilecount` rays at once.
    void fire();
    // The bullet-camera decision for the level's last target; true when the bullet camera started.
    bool CanEnableActionCamOrNot();
    // Starts the bullet camera along `ray`.
    void ActivateSlowMo(const engine::Ray& ray, const engine::RaycastHit& hit);
    // The view camera on or off; on also shows the crosshair.
    void ShowPlayer(bool isOn);
    void ActiveSlowMotion();

    engine::Camera* ShooterView() const override;
    void ReleaseActionTarget() override;
    void RestoreAfterActionBullet() override;

private:
    engine::Ray SpreadRay() const;
    void Decal(const engine::Prefab& decal, const engine::RaycastHit& hit) const;
    void FleshHit(const engine::RaycastHit& hit);
    bool LastTarget() const;
};
