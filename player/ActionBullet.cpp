#include "player/ActionBullet.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"

#include <algorithm>

using KorvelScripts::GamePlayManager;
using KorvelScripts::SO_MainManager;

namespace {

// The physics step that goes with normal time.
constexpr float kNormalFixedStep = 0.02f;

void SetListener(engine::Camera* camera, bool on) {
    if (camera == nullptr) {
        return;
    }
    if (engine::AudioListener* ear = camera->GetComponent<engine::AudioListener>()) {
        ear->SetEnabled(on);
    }
}

} // namespace

void ActionBullet::SpawnActionBullet(const engine::RaycastHit& hit, engine::Transform* muzzle) {
    raycastHit = hit;
    raycastHit.collider = nullptr; // good for the spawn frame only
    target = hit.collider != nullptr ? hit.collider->transform() : nullptr;
    targetPosition = hit.point;
    spawnPoint = muzzle;
}

Gun* ActionBullet::Shooter() const {
    if (Gun* fired = shooterGun.get()) {
        return fired;
    }
    return Gun::Instance.get();
}

void ActionBullet::Start() {
    try {
        soVfx = SO_MainManager::Instance()->SOs.Vfx;
        if (Gun* gun = Shooter()) {
            // The bullet camera's own listener takes over.
            SetListener(gun->NormalCamera.get(), false);
        }
        startDistanceFromTarget = engine::Vector3::Distance(transform()->position(), targetPosition);
    } catch (...) {
        // A bullet without its pools or its shooter still flies.
    }
}

void ActionBullet::Update() {
    if (isHit) {
        return;
    }
    try {
        Operate();
    } catch (...) {
        // The bullet keeps whatever state it had reached.
    }
}

void ActionBullet::Operate() {
    distanceFromTarget = engine::Vector3::Distance(transform()->position(), targetPosition);
    bool arrived;
    if (useMinDistanceReachedMethod) {
        arrived = distanceFromTarget > minDistanceReached;
        if (!arrived) {
            minDistanceReached = distanceFromTarget;
        }
    } else {
        // A straight path that passes the hit point farther off than the threshold arrives where it
        // starts to move away, so no flight goes on for ever.
        arrived = distanceFromTarget < minDistanceToHit || distanceFromTarget > closestSoFar_;
        closestSoFar_ = std::min(closestSoFar_, distanceFromTarget);
    }
    if (arrived) {
        BulletReachedTarget();
    } else {
        MoveBullet();
    }
}

void ActionBullet::MoveBullet() {
    transform()->Translate(engine::Vector3::forward * (moveSpeed * engine::Time::deltaTime()),
                           engine::Space::Self);
}

void ActionBullet::LateUpdate() {
    if (engine::Transform* eye = tBulletCamera.get()) {
        eye->LookAt(transform()->position());
    }
}

void ActionBullet::BulletReachedTarget() {
    if (isHit) {
        return;
    }
    isMinDistanceToHitReached = true;
    isHit = true;
    KorvelScripts::BodyPart* part = nullptr;
    try {
        if (bulletBody) {
            bulletBody->gameObject()->SetActive(false);
        }
        if (soVfx && soVfx->SoFleshHit) {
            soVfx->SoFleshHit->Spawn(transform()->position(),
                                     engine::Quaternion::LookRotation(raycastHit.normal));
        }
        if (target) {
            part = target->GetComponent<KorvelScripts::BodyPart>();
        }
        if (part != nullptr) {
            part->FncApplyDamage(damage);
        }
    } catch (...) {
        // The end still comes: the shooter must get normal time back.
    }
    DisableActionCam(disableActionCamDelay);
    try {
        GamePlayManager* level = GamePlayManager::Instance();
        if (level != nullptr && level->isMultiplayer) {
            if (TurnManager* turns = engine::FindObjectOfType<TurnManager>()) {
                turns->AlterTurn(part);
            }
        }
    } catch (...) {
    }
}

void ActionBullet::DisableActionCam(float delay) {
    engine::Ref<ActionBullet> self(this);
    engine::RoutineRunner::CallDelayed(
        delay,
        [self] {
            if (self) {
                self->RestoreShooter();
            }
        },
        engine::Segment::Update, gameObject());
}

void ActionBullet::RestoreShooter() {
    Gun* gun = Shooter();
    if (gun != nullptr) {
        gun->ActionSlowMotion = false;
        if (KorvelScripts::AICharacter* creature = gun->TargetAICharacter.get()) {
            creature->FncFreeze(false);
        }
    }
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetFixedDeltaTime(kNormalFixedStep);
    SetListener(bulletCamera.get(), false);
    SO_MainManager* main = SO_MainManager::Instance();
    if (gun != nullptr) {
        SetListener(gun->NormalCamera.get(), true);
        if (FPSInputController* input = gun->inputControl.get()) {
            input->SetEnabled(true);
        }
        if (main != nullptr) {
            main->TempData.CurvyPathEnd = false;
        }
        gun->ShowPlayer(true);
        gun->DisableZoomForActionCam();
    }
    if (GamePlayManager* level = GamePlayManager::Instance()) {
        level->EnableDisableObj(true);
    }
    if (main != nullptr) {
        main->TempData.IsActionBulletOn = false;
    }
    if (tBulletCamera) {
        Destroy(tBulletCamera->gameObject());
    }
    Destroy(gameObject());
}
