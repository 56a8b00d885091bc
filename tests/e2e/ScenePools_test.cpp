/*
 * Checks that the scene's effect pools hold their full stock once a mission is under way, and that
 * shooting reuses those copies instead of adding more. Both tests first bring the level to play
 * with the view on nearby ground, and only then read the pools through the shared state. One
 * compares each pool with its start quantity and holder, the other compares the totals before and
 * after a hundred shots.
 */
#include "tests/e2e/HuntFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "player/Gun.h"

#include <gtest/gtest.h>

#include <vector>

namespace hunt::test {
namespace {

using KorvelScripts::SO_PoolObject;

// The effect pools of the gameplay scene, played through the rig's own fire button.
class ScenePools : public HuntFixture {
protected:
    std::vector<SO_PoolObject*> Pools() const {
        const KorvelScripts::SO_Vfx& vfx = *State().SOs.Vfx;
        return {vfx.SoSniperShell.get(), vfx.SoSniperMuzzle.get(), vfx.SoShotgunMuzzle.get(),
                vfx.SoGroundHit.get(),   vfx.SoFleshHit.get(),     vfx.SoWaterHit.get(),
                vfx.SoWoodHit.get()};
    }
    // A copy handed out or returned only changes lists, so this sum stays the same; it moves only
    // when a copy is added or lost.
    static int Copies(const SO_PoolObject& pool) {
        return static_cast<int>(pool.PooledGos.size() + pool.ActiveGos.size());
    }
    // Plays the level and looks at the ground a few metres ahead.
    void PlayLookingDown() {
        StartLevel("ClubHunt_Levels", 1);
        ASSERT_TRUE(FinishBriefing());
        CloseBriefing();
        engine::Vector3 ahead = Rig().transform()->position() + Rig().transform()->forward() * 6.0f;
        AimAt(ahead - engine::Vector3(0.0f, 1.5f, 0.0f));
    }
    // Fires `shots` cartridges through the fire button, each once the gun can fire again.
    void FireShots(int shots) {
        // A failed assertion in here leaves only this helper, and the calling test carries on.
        Gun& gun = CurrentGun();
        for (int shot = 0; shot < shots; ++shot) {
            ASSERT_TRUE(RunUntil(
                [&] {
                    // Nothing here presses reload, so after the last cartridge the wait ends well
                    // only if AmmoIn rises again within the 10 seconds.
                    return gun.gunState == Gun::kReady && gun.AmmoIn > 0 &&
                           engine::Time::time() > gun.timefire + gun.FireRate;
                },
                10.0f))
                << shot;
            // A changed timefire is the proof that the press fired a shot and was not ignored.
            float before = gun.timefire;
            Fire();
            ASSERT_NE(gun.timefire, before) << "shot " << shot << " did not fire";
        }
    }
};

TEST_F(ScenePools, EveryPoolHoldsItsStartQuantityUnderItsHolderAfterStartUp) {
    PlayLookingDown();
    for (SO_PoolObject* pool : Pools()) {
        ASSERT_NE(pool, nullptr);
        SCOPED_TRACE(pool->name());
        ASSERT_TRUE(pool->parentTransform);
        EXPECT_EQ(pool->parentTransform->gameObject()->name(), pool->GoToPool.name() + "_Holder");
        EXPECT_EQ(pool->parentTransform->parent()->gameObject()->name(), "PoolManager");
        EXPECT_EQ(Copies(*pool), pool->StartQuantity);
        for (const engine::Ref<engine::GameObject>& copy : pool->PooledGos) {
            EXPECT_EQ(copy->transform()->parent(), pool->parentTransform.get());
        }
    }
}

TEST_F(ScenePools, AHundredShotsMakeNoNewCopyAndAReturnedMuzzleFlashIsBackUnderItsHolder) {
    PlayLookingDown();
    std::vector<int> before;
    for (SO_PoolObject* pool : Pools()) {
        // Pools() lists the pools in a fixed order, so before[i] later belongs to pools[i].
        before.push_back(Copies(*pool));
    }
    SO_PoolObject& muzzles = *State().SOs.Vfx->SoSniperMuzzle;
    FireShots(1);
    ASSERT_FALSE(muzzles.ActiveGos.empty());
    // Held here so the same copy can still be checked after it has left the active list.
    engine::Ref<engine::GameObject> flash = muzzles.ActiveGos.back();
    EXPECT_NE(flash->transform()->parent(), muzzles.parentTransform.get()) << "it flashes at the muzzle";
    Seconds(muzzles.LifeSpan + 0.1f);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(flash->transform()->parent(), muzzles.parentTransform.get());

    // With the single shot above this makes 1 + 99 = 100.
    FireShots(99);
    std::vector<SO_PoolObject*> pools = Pools();
    for (std::size_t i = 0; i < pools.size(); ++i) {
        EXPECT_EQ(Copies(*pools[i]), before[i]) << pools[i]->name();
    }
    // Equal totals would also hold for an empty pool (0 == 0), so this one must have copies.
    EXPECT_GT(State().SOs.Vfx->SoGroundHit->ActiveGos.size() + State().SOs.Vfx->SoGroundHit->PooledGos.size(),
              0u);
}

} // namespace
} // namespace hunt::test
