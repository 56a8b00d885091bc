/*
 * Checks the two spawners that bring the player's rig into a level: one places the equipped
 * weapon's rig at a single point, the other picks a child point by the selected level. Tests call
 * FncStart by hand, then look at the rig's place and at what the orchestrator has registered. The
 * weapon or level choice is read during that call, so it has to be made first.
 */
#include "tests/player/RigFixture.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "player/Gun.h"
#include "player/PlayerHandler.h"
#include "player/PlayerSpawnHandler.h"
#include "player/PlayerSpawnPoint.h"

#include <gtest/gtest.h>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::Vector3;

class PlayerSpawnPointTest : public RigFixture {};

TEST_F(PlayerSpawnPointTest, TheEquippedWeaponsRigStandsOneAndAHalfAboveThePointFacingItsWay) {
    for (const char* set : {"SO_Weapons_Snipers", "SO_Weapons_Shotguns"}) {
        SCOPED_TRACE(set);
        main_->SOs.Weapons = engine::Resources::Load<KorvelScripts::SO_Weapons>(set);
        // Id 1 equips the entry at index 1 of the set, the one whose prefab name is compared
        // below.
        main_->SOs.Weapons->SetPrimaryWeaponId(1);
        GameObject* point = GameObject::Create("Spawn");
        // A height of 2 and the lift of 1.5 give the 3.5 expected below.
        point->transform()->SetPosition({10.0f, 2.0f, -5.0f});
        point->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 120.0f, 0.0f));
        auto* spawner = point->AddComponent<PlayerSpawnPoint>();
        spawner->FncStart();
        ASSERT_TRUE(spawner->player);
        engine::Transform* rig = spawner->GetPlayer();
        EXPECT_EQ(rig->gameObject()->prefabName(),
                  main_->SOs.Weapons->SoWeapons.at(1)->GoPlayerWeapon.name());
        EXPECT_TRUE(rig->position() == Vector3(10.0f, 3.5f, -5.0f));
        // The angle between the rotations is compared, since two quaternions of opposite sign
        // describe the same rotation.
        EXPECT_LT(engine::Quaternion::Angle(rig->rotation(), point->transform()->rotation()), 1e-3f);
        EXPECT_TRUE(orchestrator_->PlayerGo == rig->gameObject());
        EXPECT_FALSE(orchestrator_->PlayerMachineGun) << "a rifle rig has no machine gun";
        // The rig itself is registered during FncStart, but its gun only once a frame has run.
        Frames(1);
        EXPECT_TRUE(orchestrator_->PlayerGun == rig->GetComponent<PlayerHandler>()->sGun)
            << "the rig's first frame registers its gun";
        // Clears the scene so that the second set starts without the first set's rig.
        engine::Object::DestroyImmediate(rig->gameObject());
        engine::Object::DestroyImmediate(point);
    }
    main_->SOs.Weapons->SetPrimaryWeaponId(0);
}

TEST_F(PlayerSpawnPointTest, TheSetSpawnerServesOnlyItsOwnSet) {
    GameObject* holder = GameObject::Create("Spawns");
    auto* spawner = holder->AddComponent<PlayerSpawnHandler>();
    // The points stand at x = 0, 10 and 20 in child order, so level index 2 must lead to x = 20.
    for (int i = 0; i < 3; ++i) {
        GameObject* point = GameObject::Create("Point", holder->transform());
        point->transform()->SetPosition({static_cast<float>(i) * 10.0f, 0.0f, 0.0f});
    }
    // This is not the selected set, so the spawner switches its own object off and spawns nothing.
    spawner->mySoLevels = engine::Resources::Load<KorvelScripts::SO_Levels>("Adventure_Levels");
    spawner->FncStart();
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(spawner->player);

    // The first call left the holder inactive.
    holder->SetActive(true);
    spawner->mySoLevels = main_->SelectedSoLevels;
    main_->SelectedSoLevels->SetSelectedLevelIndex(2);
    spawner->FncStart();
    ASSERT_TRUE(spawner->player);
    // The rig stands at the point's own height; this spawner adds no lift.
    EXPECT_TRUE(spawner->GetPlayer()->position() == Vector3(20.0f, 0.0f, 0.0f));
    // The gun is registered within FncStart here, with no frame in between.
    EXPECT_TRUE(orchestrator_->PlayerGun ==
                spawner->GetPlayer()->GetComponent<PlayerHandler>()->GetGunScript());
    main_->SelectedSoLevels->SetSelectedLevelIndex(0);
}

} // namespace
} // namespace hunt::test
