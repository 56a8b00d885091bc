/*
 * Sets up a played machine-gun scene for tests and gives them the means to reach the rig's
 * components, place a creature and fire at it. The constructor selects the level before it starts
 * play and spawns the rig, then runs the simulation until the weapon can be used. The helpers
 * advance time themselves through Frames and Seconds, so calling one also moves everything else in
 * the scene.
 */
#include "tests/player/MachineGunFixture.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "player/ActionBulletShooter.h"
#include "player/camerarotate.h"
#include "player/machinegun.h"
#include "player/raycastfire.h"
#include "player/weaponselector.h"
#include "services/AdsManager.h"

namespace hunt::test {

using engine::GameObject;
using engine::Vector3;
using KorvelScripts::AICharacter;
using KorvelScripts::BodyPart;

MachineGunFixture::MachineGunFixture() {
    // The flag is static, so it is set here and again in the destructor to keep a value from
    // leaking between tests.
    AdsManager::isLowEndDevice = false;
    main_->SelectedSoLevels = main_->SOs.MachineGunLevels;
    main_->SelectedSoLevels->SetSelectedLevelIndex(0);
    // The count comes from the level at the selected index, so the index must be set first.
    main_->TempData.TargetsRemaining = main_->SelectedSoLevel()->TotalAnimalsCount();
    SetPlaying(true);
    SpawnRig("Rig_MachineGun_1");
    // The weapon selector shows the weapon after half a second; its ready clip then plays 0.6 s.
    Seconds(1.2f);
}

MachineGunFixture::~MachineGunFixture() {
    AdsManager::isLowEndDevice = false;
    // This static pointer would otherwise outlive the rig it refers to.
    ActionBulletShooter::MachineGunFirer = nullptr;
}

machinegun& MachineGunFixture::Gun() const {
    return *engine::Ref<machinegun>(rig_->GetComponentInChildren<machinegun>(true));
}

raycastfire& MachineGunFixture::Firer() const {
    return *engine::Ref<raycastfire>(rig_->GetComponentInChildren<raycastfire>(true));
}

camerarotate& MachineGunFixture::Look() const {
    return *engine::Ref<camerarotate>(rig_->GetComponentInChildren<camerarotate>(true));
}

weaponselector& MachineGunFixture::Selector() const {
    return *engine::Ref<weaponselector>(rig_->GetComponent<weaponselector>());
}

engine::Camera& MachineGunFixture::View() const {
    return *Firer().NormalCamera;
}

AICharacter* MachineGunFixture::SpawnWolf(const Vector3& at) {
    GameObject* go = engine::Object::Instantiate(engine::Prefab("Wolf"), at,
                                                 engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* wolf = go->GetComponent<AICharacter>();
    // The type is set before the 0.2 s run, so the frames before the freeze already see it.
    wolf->soAnimalType = main_->SelectedSoLevel()->Targets.at(0).SoAnimal;
    Seconds(0.2f);
    wolf->FncFreeze(true);
    return wolf;
}

BodyPart* MachineGunFixture::Zone(const AICharacter* creature, const std::string& zone) {
    for (BodyPart* part : creature->GetComponentsInChildren<BodyPart>(true)) {
        if (part->gameObject()->name() == zone) {
            return part;
        }
    }
    return nullptr;
}

void MachineGunFixture::PutOnCentreRay(AICharacter* creature, const std::string& zone, float distance) const {
    engine::Physics::SyncTransforms();
    engine::Ray ray = View().ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    // The shift is measured from the zone's collider, not the body's origin. With a goal of (0, 1,
    // 10) and a centre of (0, 0.5, 20), the body moves by (0, 0.5, -10).
    Vector3 centre = Zone(creature, zone)->GetComponent<engine::Collider>()->bounds().center;
    Vector3 goal = ray.origin + ray.direction * distance;
    engine::Transform* body = creature->transform();
    body->SetPosition(body->position() + (goal - centre));
    // Ray casts made before the next physics step must find the colliders at the new place.
    engine::Physics::SyncTransforms();
}

void MachineGunFixture::HoldFire(int frames) {
    engine::Input::HoldButton("Fire1");
    Frames(frames);
    engine::Input::ReleaseButton("Fire1");
    Frames(1);
}

int MachineGunFixture::Count(const std::string& name) {
    int count = 0;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
        // Objects waiting to be destroyed can still be found by the search, so they are left out.
        if (t->gameObject()->name() == name && !t->gameObject()->destroyRequested()) {
            ++count;
        }
    }
    return count;
}

} // namespace hunt::test
