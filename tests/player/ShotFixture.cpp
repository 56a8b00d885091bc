/*
 * Sets up a level in which a gun can be fired at walls and creatures, and measures what the shot
 * would meet. The constructor puts test pools into the shared effects data, so a test can count
 * the effects a shot used. A test then makes its gun with MakeShotGun, places a target on the
 * view's centre ray, and may wait with UntilReady before shooting again. Placement and measuring
 * bring the physics world up to date themselves, so no frame is needed between moving something
 * and casting a ray.
 */
#include "tests/player/ShotFixture.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "classic/AS_Bullet.h"
#include "content/prefabs/BulletPrefabs.h"
#include "content/prefabs/CreaturePrefabs.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Level.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "levels/GamePlayManager.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"

#include <memory>
#include <vector>

namespace hunt::test {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Resources;
using engine::Vector3;

SO_PoolObject* ShotFixture::MakePool(const std::string& name) {
    // MakeShotGun relies on this naming: the pool "Test_FleshHits" hands out
    // "Test_FleshHitsEffect". The maker below captures the string by value because it is called
    // long after this function has returned.
    std::string effect = name + "Effect";
    engine::Prefabs::Register(effect, [effect] { return GameObject::Create(effect); });
    // The resources own the pool; the pointer kept by the fixture does not.
    SO_PoolObject* pool = Resources::Add(name, std::make_unique<SO_PoolObject>());
    pool->GoToPool = engine::Prefab(effect);
    pool->LifeSpan = 60.0f; // nothing goes back while a test counts
    return pool;
}

GameObject* ShotFixture::Wall(float distance, const char* tag) {
    GameObject* go = GameObject::Create("Wall");
    // The distance is to the middle of the box, which is 1 deep, so the ray meets its face half a
    // unit earlier: a wall at 10 is struck at 9.5.
    go->transform()->SetPosition(view_->transform()->position() + Vector3(0.0f, 0.0f, distance));
    go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4.0f, 4.0f, 1.0f));
    go->SetTag(tag);
    engine::Physics::SyncTransforms();
    return go;
}

ShotFixture::ShotFixture() {
    hunt::content::prefabs::RegisterCreaturePrefabs();
    hunt::content::prefabs::RegisterBulletPrefabs();

    groundHits_ = MakePool("Test_GroundHits");
    fleshHits_ = MakePool("Test_FleshHits");
    muzzles_ = MakePool("Test_Muzzles");
    SO_Vfx* vfx = main_->SOs.Vfx.get();
    vfx->SoGroundHit = groundHits_;
    vfx->SoFleshHit = fleshHits_;
    vfx->SoSniperMuzzle = muzzles_;

    deer_ = Resources::Add("Test_Deer", std::make_unique<SO_Animal>());
    // Has to follow the creation of deer_, because SetTargets writes to it.
    SetTargets(3, 0);

    shotSound_ = Resources::Add(
        "Test_Shot", engine::AudioClip::Create("Test_Shot", std::vector<float>(8000, 0.1f), 1, 8000));

    // The orchestrator only lends its HUD switch here: its level start is not under test.
    GameObject* holder = GameObject::Create("GamePlayManager");
    auto* level = holder->AddComponent<GamePlayManager>();
    level->SetEnabled(false);
    hudPanel_ = GameObject::Create("Gameplay HUD");
    level->GosWhichYouWantTo_Disable.emplace_back(hudPanel_);
    level_ = level;
}

Gun* ShotFixture::MakeShotGun(int pellets, int damage) {
    GunDesign design;
    design.configure = [this, pellets, damage](Gun& g) {
        g.ShootableLayers = engine::Physics::DefaultRaycastLayers;
        g.BulletNum = pellets;
        g.clsSounds.GunFire = shotSound_;
        g.sActionBullet = engine::Prefab(hunt::content::prefabs::kActionBulletPrefab);
        // Damage and flesh effect belong to the bullet, not to the gun, so they are set on the
        // component of the gun's bullet object.
        auto* bullet = g.Bullets->GetComponent<AS_Bullet>();
        bullet->Damage = damage;
        bullet->FleshHitVfx = engine::Prefab("Test_FleshHitsEffect");
        // The input mapper goes on the root of the rig, where the lookup after MakeGun finds it.
        g.transform()->root()->gameObject()->AddComponent<FPSInputController>();
    };
    Gun* gun = MakeGun(design);
    input_ = rig_->GetComponent<FPSInputController>();
    return gun;
}

// The same hunt is kept in three places that must agree. With 3 deer and 1 killed, the animal has
// 2 left, the level lists the full 3, and the running data holds 1 killed and 2 remaining.
void ShotFixture::SetTargets(int total, int killed) {
    deer_->TargetCount = total - killed;
    SO_Level* level = main_->SelectedSoLevel();
    // Emptied first, so that a repeated call replaces the targets instead of adding to them.
    level->Targets.clear();
    SO_Level::ClsTargets deer;
    deer.SoAnimal = deer_;
    deer.TargetCount = total;
    level->Targets.push_back(deer);
    main_->TempData.TargetsKilled = killed;
    main_->TempData.TargetsRemaining = total - killed;
}

void ShotFixture::MoveCreature(AICharacter* creature, const Vector3& to) {
    creature->transform()->SetPosition(to);
    engine::Physics::SyncTransforms();
}

AICharacter* ShotFixture::SpawnCreature(const std::string& kind, const Vector3& at) {
    // Facing the view, so that the centre ray meets the zone it aims at first.
    GameObject* go =
        engine::Object::Instantiate(engine::Prefab(kind), at, engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    auto* creature = go->GetComponent<AICharacter>();
    // Set before any frame runs, so the creature never acts under another type.
    creature->soAnimalType = deer_;
    Seconds(0.2f);
    return creature;
}

// Gives null when no zone has that name, and PutOnCentreRay uses the result unchecked, so the name
// passed there must exist on the creature.
BodyPart* ShotFixture::Zone(const AICharacter* creature, const std::string& name) {
    for (BodyPart* zone : creature->GetComponentsInChildren<BodyPart>(true)) {
        if (zone->gameObject()->name() == name) {
            return zone;
        }
    }
    return nullptr;
}

void ShotFixture::PutOnCentreRay(AICharacter* creature, const std::string& zone, float distance) {
    engine::Physics::SyncTransforms();
    engine::Ray ray = view_->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    Vector3 centre = Zone(creature, zone)->GetComponent<engine::Collider>()->bounds().center;
    Vector3 goal = ray.origin + ray.direction * distance;
    engine::Transform* body = creature->transform();
    // The whole body is shifted by what the zone lacks, as its zones move with it. A zone centre
    // at (0, 1, 20) with its goal at (0, 1.5, 15) moves the body by (0, 0.5, -5).
    body->SetPosition(body->position() + (goal - centre));
    Vector3 point;
    std::string struck;
    // Being in place is not enough, since another zone may lie in front; the cast shows which one
    // a shot would really meet first.
    CentreHit(point, struck);
    ASSERT_EQ(struck, zone) << "the centre ray meets another zone first";
}

// On a miss the point keeps its old value and the name becomes "nothing", so callers must look at
// the result before using the point.
bool ShotFixture::CentreHit(Vector3& point, std::string& struck) const {
    engine::Physics::SyncTransforms();
    engine::Ray ray = view_->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, engine::Physics::DefaultRaycastLayers)) {
        struck = "nothing";
        return false;
    }
    point = hit.point;
    struck = hit.collider->gameObject()->name();
    return true;
}

void ShotFixture::PlaceGunBehindHit(Gun& gun, float distance) {
    Vector3 point;
    std::string struck;
    ASSERT_TRUE(CentreHit(point, struck));
    // Only z differs from the struck point: for a hit at (0, 1.5, 9.5) and a distance of 3, the
    // gun goes to (0, 1.5, 6.5).
    gun.transform()->SetPosition(point - Vector3(0.0f, 0.0f, distance));
}

// All three conditions must hold in the same frame. With a last shot at 2.0 s and a fire rate of
// 0.5, the time must be past 2.5 s. A failed assertion here leaves only this helper, and the
// calling test runs on.
void ShotFixture::UntilReady(Gun& gun) {
    ASSERT_TRUE(FramesUntil([&] {
        return gun.gunState == Gun::kReady && gun.AmmoIn > 0 &&
               engine::Time::time() > gun.timefire + gun.FireRate;
    }));
}

// Counts the voices of the whole engine, not only the gun's, so a test should compare it before
// and after a shot.
int ShotFixture::Voices() {
    return engine::Engine::current().Get<engine::AudioSystem>().voiceCount();
}

int ShotFixture::InUse(const SO_PoolObject* pool) {
    // Cast to int so that it compares with plain numbers without mixing signed and unsigned
    // values.
    return static_cast<int>(pool->ActiveGos.size());
}

} // namespace hunt::test
