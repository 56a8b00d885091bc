#include "tests/e2e/ScriptedHunter.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "player/FPSController.h"
#include "player/Gun.h"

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
    float start = Now();
    const SO_MainManager::ClsTemporaryData& temp = State().TempData;
    // The boost key steadies the scope while the hunter stands.
    Input::HoldKey(engine::KeyCode::LeftShift);
    int blind = 0;
    while (temp.IsLevelPlaying && Now() - start < limit) {
        if (temp.IsActionBulletOn) {
            WaitForTheBulletCamera();
            continue;
        }
        Gun& gun = CurrentGun();
        if (gun.AmmoIn <= 0 && gun.gunState == Gun::kReady) {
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
        if (!ShootAt(*target)) {
            if (Set().CanPlayerMove && blind % 5 == 4) {
                // Something stands in the way: walk a few steps, ahead or aside, for another look.
                StepAround(*target, blind / 5);
            }
            if (++blind >= kBlindTries) {
                std::printf("[mission] the hunter cannot see %s at %s: %s\n", target->name().c_str(),
                            Describe(target->transform()->position()).c_str(), WhatTheViewSees().c_str());
                break;
            }
            Frames(5);
            continue;
        }
        blind = 0;
        // Past the fire rate and the bolt, and the hit settles; at a charging predator the next shot
        // goes as soon as the gun is ready.
        RunUntil([&] { return !temp.IsLevelPlaying || temp.IsActionBulletOn || !kept || !kept->isAlive; },
                 kept->isInAttackMode ? kChargeSettle : kSettle);
    }
    Input::ReleaseKey(engine::KeyCode::LeftShift);
    Input::ClearSimulatedAxis("Mouse X");
    Input::ClearSimulatedAxis("Mouse Y");
    Frames(1);
    Outcome outcome;
    outcome.ended = !temp.IsLevelPlaying;
    outcome.passed = temp.IsLevelPassed;
    outcome.seconds = Now() - start;
    return outcome;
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
