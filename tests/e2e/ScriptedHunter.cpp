#include "tests/e2e/ScriptedHunter.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "player/FPSController.h"
#include "player/Gun.h"
#include "player/camerarotate.h"
#include "player/playerrotate.h"
#include "player/raycastfire.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace hunt::test {

using namespace KorvelScripts;
using engine::Input;
using engine::Vector3;

namespace {
// Shots the hunter may fail to line up in a row before it gives the mission up as unplayable.
constexpr int kBlindTries = 25;
// Targets farther than this are shot through the scope.
constexpr float kZoomFrom = 35.0f;
// Seconds to let a hit settle before the next shot, and before the next shot at a charging predator.
constexpr float kSettle = 0.8f;
constexpr float kChargeSettle = 0.2f;

std::string Describe(const Vector3& v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return text;
}
} // namespace

std::string ScriptedHunter::WhatTheViewSees() const {
    engine::Transform* view = Controller().FPSCamera->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(view->position(), view->forward(), hit, engine::Mathf::Infinity,
                                  CurrentGun().ShootableLayers)) {
        return "nothing";
    }
    return hit.collider->gameObject()->name() + " at " + Describe(hit.point);
}

float ScriptedHunter::Now() {
    return engine::Time::time();
}

bool ScriptedHunter::Begin(const std::string& set, int number) {
    StartLevel(set, number);
    if (!FinishBriefing(40.0f)) {
        return false;
    }
    CloseBriefing();
    return State().TempData.IsLevelPlaying;
}

ScriptedHunter::Outcome ScriptedHunter::Hunt(float limit) {
    // A machine-gun rig has no live gun: it aims with "Aim" held and fires in bursts.
    const bool machineGun = !Orchestrator().PlayerGun && Orchestrator().PlayerMachineGun;
    float start = Now();
    const SO_MainManager::ClsTemporaryData& temp = State().TempData;
    if (machineGun) {
        Input::HoldButton("Aim");
    } else {
        // The boost key steadies the scope while the hunter stands.
        Input::HoldKey(engine::KeyCode::LeftShift);
    }
    int blind = 0;
    while (temp.IsLevelPlaying && Now() - start < limit) {
        if (temp.IsActionBulletOn) {
            WaitForTheBulletCamera();
            continue;
        }
        if (!machineGun && CurrentGun().AmmoIn <= 0 && CurrentGun().gunState == Gun::kReady) {
            Input::PressKey(engine::KeyCode::R);
            Frames(10);
            continue;
        }
        AICharacter* target = NextTarget();
        if (target == nullptr) {
            Frames(10);
            continue;
        }
        engine::Ref<AICharacter> kept(target);
        if (!(machineGun ? BurstAt(*target) : ShootAt(*target))) {
            if (Set().CanPlayerMove && blind % 5 == 4) {
                // Something stands in the way: walk a few steps, ahead or aside, for another look.
                StepAround(*target, blind / 5);
            }
            if (++blind >= kBlindTries) {
                std::printf("[mission] the hunter cannot see %s at %s: %s\n", target->name().c_str(),
                            Describe(target->transform()->position()).c_str(),
                            machineGun ? "the machine gun does not bear" : WhatTheViewSees().c_str());
                break;
            }
            Frames(5);
            continue;
        }
        blind = 0;
        if (!machineGun) {
            // Past the fire rate and the bolt, and the hit settles; at a charging predator the next
            // shot goes as soon as the gun is ready.
            RunUntil([&] { return !temp.IsLevelPlaying || temp.IsActionBulletOn || !kept || !kept->isAlive; },
                     kept && kept->isInAttackMode ? kChargeSettle : kSettle);
        }
    }
    Input::ReleaseKey(engine::KeyCode::LeftShift);
    Input::ReleaseButton("Aim");
    Input::ClearSimulatedAxis("Mouse X");
    Input::ClearSimulatedAxis("Mouse Y");
    Frames(1);
    Outcome outcome;
    outcome.ended = !temp.IsLevelPlaying;
    outcome.passed = temp.IsLevelPassed;
    outcome.seconds = Now() - start;
    return outcome;
}

bool ScriptedHunter::BurstAt(AICharacter& creature) {
    engine::Ref<AICharacter> target(&creature);
    if (!LookWithTheRig(AimPoint(creature)) || !target || !target->isAlive || !RigOnTarget(*target)) {
        return false;
    }
    // A short burst: each shot kicks the look up, so the hunter aims again after it.
    Input::HoldButton("Fire1");
    Frames(4);
    Input::ReleaseButton("Fire1");
    Frames(1);
    return true;
}

bool ScriptedHunter::LookWithTheRig(const Vector3& point, int frames) {
    auto* turn = Rig().GetComponent<playerrotate>();
    auto* look = Rig().GetComponentInChildren<camerarotate>();
    auto* firer = Rig().GetComponentInChildren<raycastfire>();
    for (int frame = 0; frame < frames; ++frame) {
        engine::Transform* view = look->transform();
        // The turn counts from the rig's spawn heading.
        Vector3 local = engine::Quaternion::Inverse(turn->originalRotation) * (point - view->position());
        float yaw = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
        float pitch =
            std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * engine::Mathf::Rad2Deg;
        // One frame of the look axes turns by axis x sensitivity (the aiming one while "Aim" is held).
        Input::SimulateAxis("Mouse X", engine::Mathf::DeltaAngle(turn->rotationX, yaw) / turn->aimSens);
        Input::SimulateAxis("Mouse Y", (pitch - look->rotationY) / look->aimSens);
        Frames(1);
        Input::SimulateAxis("Mouse X", 0.0f);
        Input::SimulateAxis("Mouse Y", 0.0f);
        // The view eases after its goal: done once the firer itself points there.
        Vector3 aim = (point - firer->transform()->position()).normalized();
        if (Vector3::Angle(firer->transform()->forward(), aim) < 0.3f) {
            return true;
        }
    }
    return false;
}

bool ScriptedHunter::RigOnTarget(const AICharacter& creature) const {
    auto* firer = Rig().GetComponentInChildren<raycastfire>();
    engine::Transform* from = firer->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from->position(), from->forward(), hit, firer->range, firer->mask)) {
        return false;
    }
    BodyPart* zone = hit.collider->GetComponent<BodyPart>();
    return zone != nullptr && zone->GetComponentInParent<AICharacter>() == &creature;
}

AICharacter* ScriptedHunter::NextTarget() const {
    Vector3 me = Rig().transform()->position();
    AICharacter* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (AICharacter* creature : Targets()) {
        if (!creature->isAlive || !creature->gameObject()->activeInHierarchy()) {
            continue;
        }
        float distance = Vector3::Distance(me, creature->transform()->position());
        // A predator that has seen the hunter comes first.
        float score = creature->isInAttackMode ? distance - 1000.0f : distance;
        if (score < bestScore) {
            bestScore = score;
            best = creature;
        }
    }
    return best;
}

bool ScriptedHunter::LookAt(const Vector3& point, int frames) {
    FPSController& controller = Controller();
    for (int frame = 0; frame < frames; ++frame) {
        engine::Transform* view = controller.FPSCamera->transform();
        Vector3 local = Rig().transform()->InverseTransformDirection(point - view->position());
        float yaw = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
        float pitch =
            std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * engine::Mathf::Rad2Deg;
        // One frame of the look axes moves the view's goal by axis x sensitivity.
        float perAxisX = controller.sensitivityX * controller.sensitivityXMult;
        float perAxisY = controller.sensitivityY * controller.sensitivityYMult;
        float turnX = engine::Mathf::DeltaAngle(controller.rotationXtemp, yaw);
        float turnY = pitch - controller.rotationYtemp;
        Input::SimulateAxis("Mouse X", perAxisX != 0.0f ? turnX / perAxisX : 0.0f);
        Input::SimulateAxis("Mouse Y", perAxisY != 0.0f ? turnY / perAxisY : 0.0f);
        Frames(1);
        Input::SimulateAxis("Mouse X", 0.0f);
        Input::SimulateAxis("Mouse Y", 0.0f);
        float offX = std::abs(engine::Mathf::DeltaAngle(controller.rotationX, yaw));
        float offY = std::abs(controller.rotationY - pitch);
        if (offX < 0.05f && offY < 0.05f) {
            return true;
        }
    }
    return false;
}

bool ScriptedHunter::OnTarget(const AICharacter& creature) const {
    Gun& gun = CurrentGun();
    engine::Transform* view = Controller().FPSCamera->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(view->position(), view->forward(), hit, engine::Mathf::Infinity,
                                  gun.ShootableLayers)) {
        return false;
    }
    BodyPart* zone = hit.collider->GetComponent<BodyPart>();
    return zone != nullptr && zone->GetComponentInParent<AICharacter>() == &creature;
}

void ScriptedHunter::ZoomFor(const AICharacter& creature) {
    if (!Set().CanPlayerZoom) {
        return;
    }
    float distance = Vector3::Distance(Rig().transform()->position(), creature.transform()->position());
    if ((distance > kZoomFrom) != CurrentGun().Zooming) {
        Input::PressButton("Fire2");
        Frames(3);
    }
}

void ScriptedHunter::StepAround(const AICharacter& creature, int attempt) {
    Vector3 ahead = creature.transform()->position();
    LookAt({ahead.x, Controller().FPSCamera->transform()->position().y, ahead.z}, 20);
    const char* axis = attempt % 2 == 0 ? "Vertical" : "Horizontal";
    Input::SimulateAxis(axis, 1.0f);
    Frames(60);
    Input::ClearSimulatedAxis(axis);
    Frames(10);
}

bool ScriptedHunter::ShootAt(AICharacter& creature) {
    engine::Ref<AICharacter> target(&creature);
    Gun& gun = CurrentGun();
    if (!RunUntil([&] { return gun.gunState == Gun::kReady && gun.AmmoIn > 0; }, 3.0f)) {
        return false;
    }
    ZoomFor(*target);
    // A charging predator is stopped fastest with shots at the head.
    LookAt(AimPoint(*target, target->isInAttackMode ? "Head" : "Chest"));
    if (!target || !target->isAlive || !OnTarget(*target)) {
        return false;
    }
    Input::PressButton("Fire1");
    Frames(2);
    return true;
}

} // namespace hunt::test
