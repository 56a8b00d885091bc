/*
 * Plays three machine-gun missions to the pass through one shared routine, PlayMission, which
 * starts the level, confirms that the rig carries the machine gun and shoots each target in turn.
 * The rig is steered by its own turn and look components, so this class replaces the fixture's
 * aiming, and its HuntDown and WaitForTheBulletCamera hide the inherited ones of the same name.
 * The rest, from the level start to the target list, comes from HuntFixture.
 */
#include "tests/e2e/HuntFixture.h"

#include "ai/AICharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "player/camerarotate.h"
#include "player/machinegun.h"
#include "player/playerrotate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace hunt::test {
namespace {

using engine::Vector3;
using KorvelScripts::AICharacter;

// The machine-gun missions played with the machine-gun rig: aimed through the rig's own look, fired by
// holding "Fire1".
class MachineGunHunt : public HuntFixture {
protected:
    // Turns the rig and its look toward `point` and lets them settle on it.
    void AimWithTheRig(const Vector3& point) {
        auto* turn = Rig().GetComponent<playerrotate>();
        auto* look = Rig().GetComponentInChildren<camerarotate>();
        // The second pass corrects for any shift of the look's position caused by the first turn.
        for (int pass = 0; pass < 2; ++pass) {
            engine::Transform* view = look->transform();
            Vector3 flat = point - view->position();
            // The turn counts from the rig's spawn heading.
            Vector3 local = engine::Quaternion::Inverse(turn->originalRotation) * flat;
            // Measured against the spawn heading, a point straight to its right is (1, 0, 0) and
            // needs a turn of 90 degrees; one straight ahead needs 0.
            turn->rotationX = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
            look->rotationY = std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) *
                              engine::Mathf::Rad2Deg;
            // The rig needs several frames to follow the new angles; measuring or firing sooner
            // would use a view still on its way.
            Frames(12);
        }
    }
    void WaitForTheBulletCamera() {
        // Unlike the fixture's version, this keeps ordinary frame lengths and leaves the maximum
        // step alone, so it allows more frames.
        for (int frame = 0; frame < 6000 && State().TempData.IsActionBulletOn; ++frame) {
            Frames(1);
        }
    }
    // Aimed single shots at `creature` until it dies: each shot kicks the look up, so the hunter aims
    // again before the next.
    bool HuntDown(AICharacter& creature) {
        engine::Ref<AICharacter> target(&creature);
        engine::Input::HoldButton("Aim");
        // The creature's object may disappear during the hunt, so the reference is tested before
        // use, and a vanished creature counts as dead in the result too.
        for (int shot = 0; shot < 80 && target && target->isAlive; ++shot) {
            AimWithTheRig(AimPoint(*target));
            engine::Input::HoldButton("Fire1");
            // Fire is held for a few frames only, then released, so that the aim can be corrected
            // before recoil carries the look far.
            Frames(4);
            engine::Input::ReleaseButton("Fire1");
            Frames(1);
            WaitForTheBulletCamera();
        }
        engine::Input::ReleaseButton("Aim");
        return !target || !target->isAlive;
    }
    void PlayMission(int number) {
        StartLevel("MachineGun_Levels", number);
        // A failed ASSERT leaves only this function, which is why it returns nothing and the tests
        // do no further work after calling it.
        ASSERT_TRUE(FinishBriefing());
        CloseBriefing();
        ASSERT_TRUE(State().TempData.IsLevelPlaying);
        ASSERT_NE(Rig().GetComponentInChildren<machinegun>(true), nullptr)
            << "the set plays with the machine gun";
        // The two weapons exclude each other: with the machine gun set, the ordinary gun reference
        // is empty, so the fixture's gun-based HuntDown does not fit here.
        EXPECT_FALSE(Orchestrator().PlayerGun);
        EXPECT_TRUE(Orchestrator().PlayerMachineGun);
        // Mission numbers count from 1 and the list from 0, so mission 3 reads entry 2.
        const KorvelScripts::SO_Level& level = *Set().SoLevels.at(static_cast<std::size_t>(number - 1));
        std::vector<AICharacter*> targets = Targets();
        ASSERT_EQ(static_cast<int>(targets.size()), level.TotalAnimalsCount());
        for (AICharacter* target : targets) {
            EXPECT_TRUE(HuntDown(*target)) << target->name();
        }
        EXPECT_EQ(State().TempData.TargetsRemaining, 0);
        EXPECT_TRUE(State().TempData.IsLevelPassed);
        EXPECT_EQ(Events("MachineGun_Levels_" + std::to_string(number) + "_Clear"), 1);
    }
};

TEST_F(MachineGunHunt, TheFirstMachineGunMissionPassesWithTheRig) {
    PlayMission(1);
}

TEST_F(MachineGunHunt, TheSecondMachineGunMissionPassesWithTheRig) {
    PlayMission(2);
}

TEST_F(MachineGunHunt, TheThirdMachineGunMissionPassesWithTheRig) {
    PlayMission(3);
}

} // namespace
} // namespace hunt::test
