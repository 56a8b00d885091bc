/*
 * Traces each shot from the trigger to its effect, and holds the rig still while a bullet camera
 * runs. `fire` casts rays through `firebullet`, which pushes and damages what it strikes and picks
 * a decal by tag; flesh goes on to `FleshHit`. For the level's last target that asks
 * `CanEnableActionCamOrNot`, which may freeze the creature and hand over to `ActivateSlowMo`.
 * `ActionSlowMotion` is the shared latch: while it is set, rays have no effect, until
 * `ReleaseActionTarget` or `RestoreAfterActionBullet` clears it.
 */
#include "player/raycastfire.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/sdk/FlockController.h"
#include "engine/ui/Image.h"
#include "framework/SO_Level.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "player/ActionBullet.h"
#include "player/FPSInputController.h"
#include "player/LegacyBulletCamera.h"
#include "player/bulletRotation.h"
#include "services/AdsManager.h"
#include "ui/UiGamePlay.h"

#include <string>
#include <utility>

using KorvelScripts::AICharacter;
using KorvelScripts::BodyPart;
using KorvelScripts::SO_MainManager;

namespace {

// Runs one step of the firer; a failure is logged in debug builds only.
template <class Step>
auto Quietly(const char* step, Step&& body) -> decltype(body()) {
    try {
        return std::forward<Step>(body)();
    } catch (const std::exception& error) {
        engine::Log::Debugf("raycastfire: {} failed: {}", step, error.what());
    } catch (...) {
        engine::Log::Debugf("raycastfire: {} failed", step);
    }
    // Reached after an exception, this yields the step's empty value. For the bullet-camera
    // decision that is false, so a failure counts as a refusal and the shot goes on as an ordinary
    // hit. A step without a result returns nothing here.
    return decltype(body())();
}

const engine::Color kOnFlesh{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kOnOther{0.0f, 1.0f, 0.0f, 1.0f};

} // namespace

void raycastfire::Awake() {
    MachineGunFirer = this;
    // Fetched before Start, which reads the level through it; Update does nothing while it is
    // null.
    Quietly("creation", [this] { soMainManager = SO_MainManager::Instance(); });
}

void raycastfire::Start() {
    Instance = this;
    // A bullet camera of an earlier rig leaves nothing behind for this one.
    isSlowMoTrue = false;
    Quietly("first frame", [this] {
        soLevel = soMainManager->SelectedSoLevel();
        // `LastTarget` compares this count with the level's total, so it has to begin at zero for
        // the new rig.
        soMainManager->TempData.TargetsKilled = 0;
        sUiGamePlay = KorvelScripts::UiGamePlay::instance;
        soMainManager->TempData.IsCrossHairOn = true;
    });
}

void raycastfire::Update() {
    SO_MainManager* main = soMainManager.get();
    if (main == nullptr || !main->TempData.IsLevelPlaying) {
        return;
    }
    Quietly("aim check", [this] {
        engine::Ray ray = SpreadRay();
        engine::FlockController::ScareAll();
        engine::RaycastHit hit;
        // The test ray has the same random spread as a shot, so near an edge the colour can change
        // from frame to frame. When nothing is hit the crosshair keeps its last colour.
        if (engine::Physics::Raycast(ray, hit, range, mask.value)) {
            if (engine::Image* crosshair = Aim.get()) {
                crosshair->SetColor(hit.collider->gameObject()->CompareTag("Flesh") ? kOnFlesh : kOnOther);
            }
        }
    });
}

engine::Ray raycastfire::SpreadRay() const {
    engine::Transform* t = transform();
    // The two offsets are drawn separately, so the spread fills a square rather than a circle. An
    // inaccuracy of 0.1 tilts the ray by up to about 5.7 degrees along one axis and about 8
    // degrees toward a corner.
    engine::Vector3 direction = t->forward() + t->up() * engine::Random::Range(-inaccuracy, inaccuracy) +
                                t->right() * engine::Random::Range(-inaccuracy, inaccuracy);
    return engine::Ray(t->position(), direction);
}

void raycastfire::fire() {
    // Every ray gets its own spread and carries the full `damage`, which is not divided among
    // them. If one ray starts the bullet camera, the latch makes the remaining rays of this shot
    // return early.
    for (int i = 0; i < projectilecount; ++i) {
        firebullet();
    }
}

void raycastfire::firebullet() {
    engine::Ray ray = SpreadRay();
    engine::FlockController::ScareAll();
    engine::RaycastHit hit;
    // `hit` is read only past this point, when the cast has filled it.
    if (!engine::Physics::Raycast(ray, hit, range, mask.value) || ActionSlowMotion) {
        return;
    }
    engine::GameObject* struck = hit.collider->gameObject();
    if (engine::Rigidbody* body = hit.rigidbody()) {
        // The push follows the gun's forward axis, not the scattered ray, but acts at the point
        // struck, so a hit off centre also spins the body.
        body->AddForceAtPosition(transform()->forward() * force, hit.point);
    }
    // The message goes out before the tag is looked at, so an object with a tag not listed below
    // still gets it, though no decal.
    struck->SendMessageUpwards("Damage", damage, engine::SendMessageOptions::DontRequireReceiver);
    const std::string& tag = struck->tag();
    if (tag == "Untagged") {
        Decal(impactnormal, hit);
    } else if (tag == "concrete") {
        Decal(impactconcrete, hit);
    } else if (tag == "nodecal") {
        Decal(impactnodecal, hit);
    } else if (tag == "metal") {
        Decal(impactmetal, hit);
        engine::Log::Info("Hit");
    } else if (tag == "wood") {
        Decal(impactwood, hit);
    } else if (tag == "water") {
        Decal(impactwater, hit);
    } else if (tag == "glass") {
        Decal(impactglass, hit);
    } else if (tag == "Flesh") {
        FleshHit(hit);
    }
}

bool raycastfire::LastTarget() const {
    // The target now being hit is not yet in the count, hence the 1: with five animals and four
    // killed, 4 + 1 equals 5 and this is the last.
    return soMainManager->TempData.TargetsKilled + 1 == soMainManager->SelectedSoLevel()->TotalAnimalsCount();
}

void raycastfire::FleshHit(const engine::RaycastHit& hit) {
    // The tag alone is not enough: flesh without a body part gets neither blood nor damage from
    // here.
    auto* part = hit.collider->gameObject()->GetComponent<BodyPart>();
    if (part == nullptr || ActionSlowMotion) {
        return;
    }
    TargetAICharacter = part->GetComponentInParent<AICharacter>();
    bool slowMotion = false;
    // The bullet camera is the live gun's on low-end devices too: there it is never started.
    if (LastTarget() && !AdsManager::isLowEndDevice) {
        engine::Log::Info("Action Cam Called");
        bulletRotation::SniperTarget = TargetAICharacter ? TargetAICharacter->transform() : nullptr;
        slowMotion = CanEnableActionCamOrNot();
    }
    // With the bullet camera chosen, the tracer, the blood and the direct damage below are all
    // left out for this ray.
    if (slowMotion) {
        return;
    }
    engine::Log::Info("Action Cam Not Called");
    if (lineprefab) {
        engine::GameObject* line =
            engine::Object::Instantiate(lineprefab, transform()->position(), transform()->rotation());
        if (auto* tracer = line->GetComponent<engine::LineRenderer>()) {
            tracer->SetPositionCount(2);
            // The ray itself starts at this object, but the line is drawn from the muzzle when
            // there is one, so it appears to leave the barrel.
            tracer->SetPosition(0, currentmuzzle ? currentmuzzle->position() : transform()->position());
            tracer->SetPosition(1, hit.point);
        }
    }
    Decal(impactblood, hit);
    part->FncApplyDamage(damage);
}

void raycastfire::Decal(const engine::Prefab& decal, const engine::RaycastHit& hit) const {
    if (!decal) {
        return;
    }
    // Turns the decal's up axis onto the surface normal, so it lies flat on a wall or slope as
    // well as on the ground. The random turn after it keeps repeated marks from looking alike.
    engine::Quaternion facing = engine::Quaternion::FromToRotation(engine::Vector3::up, hit.normal);
    engine::GameObject* copy = engine::Object::Instantiate(decal, hit.point, facing);
    copy->transform()->Rotate(0.0f, static_cast<float>(engine::Random::Range(-90, 90)), 0.0f);
    // As a child of the struck collider's object, the mark moves along with it.
    copy->transform()->SetParent(hit.collider->transform());
}

bool raycastfire::CanEnableActionCamOrNot() {
    return Quietly("bullet-camera decision", [this] {
        engine::Camera* view = NormalCamera.get();
        if (view == nullptr) {
            return false;
        }
        // This is a second ray, through the middle of the view, without spread or range limit. The
        // shot has already hit flesh, but the bullet camera also needs the centre of the view to
        // rest on a body part.
        engine::Ray ray = view->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, mask.value)) {
            return false;
        }
        auto* part = hit.collider->gameObject()->GetComponent<BodyPart>();
        float distance = (hit.point - transform()->position()).magnitude();
        // The distance is measured from the gun, not from the camera, and must exceed the minimum:
        // with a minimum of 30, a hit at exactly 30 is refused.
        if (distance <= soMainManager->MinDistanceRequiredToShowActionBullet || part == nullptr) {
            return false;
        }
        // The centre ray may meet another creature than the shot did, so the target is taken again
        // from this hit before it is frozen.
        TargetAICharacter = part->GetComponentInParent<AICharacter>();
        if (engine::Image* crosshair = Aim.get()) {
            crosshair->SetEnabled(false);
        }
        // Must be set before `ActivateSlowMo`, which returns at once without it.
        ActionSlowMotion = true;
        AICharacter* creature = TargetAICharacter.get();
        bulletRotation::SniperTarget = creature != nullptr ? creature->transform() : nullptr;
        if (creature != nullptr) {
            creature->FncFreeze(true);
        }
        ActivateSlowMo(ray, hit);
        return true;
    });
}

void raycastfire::ActivateSlowMo(const engine::Ray& ray, const engine::RaycastHit& hit) {
    if (!ActionSlowMotion) {
        return;
    }
    if (inputControl) {
        inputControl->SetEnabled(false);
    }
    // The ray cast again against every layer would name the older bullet camera's target by its
    // sniper-kit hit zone; none of this game's creatures carries one, and that ray stops at the
    // creature's own capsule, which takes no damage. The bullet carries the body part's hit.
    const engine::RaycastHit& handed = hit;
    (void)ray;
    if (KorvelScripts::GamePlayManager* level = KorvelScripts::GamePlayManager::Instance()) {
        level->EnableDisableObj(false);
    }
    Quietly("hiding the touch controls", [] {
        if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
            hud->ShowTouchControlsCanvas(false);
        }
    });
    isSlowMoTrue = true;
    soMainManager->TempData.IsActionBulletOn = true;
    engine::Vector3 at = MuzzlePoint ? MuzzlePoint->position() : transform()->position();
    engine::Quaternion facing =
        NormalCamera ? NormalCamera->transform()->rotation() : transform()->rotation();
    // Tells whether a bullet exists to end the sequence. The newer kind counts only if the copy
    // carries an `ActionBullet`; the older kind counts as soon as its template has been
    // instantiated.
    bool made = false;
    if (soMainManager->UseNewActionBullet) {
        engine::GameObject* copy =
            sActionBullet ? engine::Object::Instantiate(sActionBullet, at, facing) : nullptr;
        if (ActionBullet* bullet = copy != nullptr ? copy->GetComponent<ActionBullet>() : nullptr) {
            // Set before the launch, so the bullet already knows its firer when the flight begins.
            bullet->shooter = this;
            bullet->SpawnActionBullet(handed, MuzzlePoint.get());
            made = true;
        }
    } else if (bulletslow) {
        engine::GameObject* copy = engine::Object::Instantiate(bulletslow, at, facing);
        if (auto* legacy = copy->GetComponent<LegacyBulletCamera>()) {
            legacy->SetShooter(this);
        }
        made = true;
    }
    if (!made) {
        // Without a bullet nothing would give the rig back: give it back at once.
        engine::Log::Warningf("raycastfire on '{}': no bullet camera to start", name());
        ReleaseActionTarget();
        RestoreAfterActionBullet();
        if (KorvelScripts::GamePlayManager* level = KorvelScripts::GamePlayManager::Instance()) {
            level->EnableDisableObj(true);
        }
        Quietly("showing the touch controls", [] {
            if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
                hud->ShowTouchControlsCanvas(true);
            }
        });
        soMainManager->TempData.IsActionBulletOn = false;
        return;
    }
    // The view camera goes off last, after its rotation has aimed the bullet and only once a
    // bullet has been made.
    ShowPlayer(false);
}

void raycastfire::ShowPlayer(bool isOn) {
    Quietly("showing the player", [this, isOn] {
        NormalCamera->SetEnabled(isOn);
        // The crosshair is only ever switched on here; `CanEnableActionCamOrNot` is what hides it.
        if (isOn && Aim) {
            Aim->SetEnabled(true);
        }
    });
}

void raycastfire::ActiveSlowMotion() {
    ActionSlowMotion = true;
}

engine::Camera* raycastfire::ShooterView() const {
    return NormalCamera.get();
}

void raycastfire::ReleaseActionTarget() {
    ActionSlowMotion = false;
    // The target stays stored after the thaw; the next flesh hit replaces it.
    if (AICharacter* creature = TargetAICharacter.get()) {
        creature->FncFreeze(false);
    }
}

void raycastfire::RestoreAfterActionBullet() {
    SetEar(NormalCamera.get(), true);
    ActionSlowMotion = false;
    // The bullet camera is over: the gun's field of view eases again.
    isSlowMoTrue = false;
    if (inputControl) {
        inputControl->SetEnabled(true);
    }
    ShowPlayer(true);
}
