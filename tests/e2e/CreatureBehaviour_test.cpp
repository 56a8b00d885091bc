// Creatures of the real levels reacting to the hunter: a deer that sees the hunter come near flees to
// the escape volume and fails the level; a predator charges.
#include "tests/e2e/HuntFixture.h"

#include "ai/AICharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/SO_MainManager.h"
#include "player/SelfDamage.h"

#include <gtest/gtest.h>

namespace hunt::test {
namespace {

using namespace KorvelScripts;
using engine::Vector3;

// Places the hunter at chosen distances around the creatures' ranges, so that each reaction can be
// set off by itself.
class CreatureBehaviour : public HuntFixture {
protected:
    // Puts the hunter `distance` metres from `creature`, on the side of the spawn point.
    void StandNear(const AICharacter& creature, float distance) {
        // The direction ignores height, so `distance` is measured on the ground. With the creature
        // at (0, 0, 0) and the rig at x 30, z 40, a distance of 10 gives the direction (0.6, 0,
        // 0.8) and puts the rig at (6, 1, 8). A later call starts from where the rig stands by
        // then, not from the spawn point.
        Vector3 at = creature.transform()->position();
        Vector3 spawn = Rig().transform()->position();
        Vector3 away = Vector3(spawn.x - at.x, 0.0f, spawn.z - at.z).normalized();
        Vector3 to = at + away * distance;
        Rig().transform()->SetPosition({to.x, at.y + 1.0f, to.z});
        Frames(1);
    }
};

TEST_F(CreatureBehaviour, ADeerFacesTheNearingHunterThenFleesToTheEscapeVolumeAndFailsTheLevelOnce) {
    StartLevel("ClubHunt_Levels", 3);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    Seconds(0.5f);
    std::vector<AICharacter*> herd = Targets();
    ASSERT_FALSE(herd.empty());
    AICharacter& deer = *herd.front();
    ASSERT_TRUE(deer.escapeRoute) << "the level gives its herd a way out";
    // Fixed ranges give the two distances below their meaning: 11 lies between detecting at 10 and
    // alerting at 12, while 9 is inside both. The whole herd gets them, so no animal reacts by a
    // different range.
    for (AICharacter* other : herd) {
        other->alertRange = 12.0f;
        other->detectRange = 10.0f;
    }
    StandNear(deer, 11.0f);
    Seconds(2.0f);
    EXPECT_TRUE(deer.isAlert);
    EXPECT_FALSE(deer.isEscaping);
    EXPECT_EQ(deer.enmState, AICharacter::EnmStates::Idle);
    EXPECT_TRUE(State().TempData.IsLevelPlaying);

    StandNear(deer, 9.0f);
    Seconds(0.2f);
    EXPECT_TRUE(deer.isEscaping);
    ASSERT_TRUE(RunUntil([this] { return !State().TempData.IsLevelPlaying; }, 90.0f)) << "it got away";
    EXPECT_FALSE(State().TempData.IsLevelPassed);
    // The extra seconds give a repeated failure time to be logged, so a count of one shows that
    // the level fails only once.
    Seconds(3.0f);
    EXPECT_EQ(Events("ClubHunt_Levels_3_Fail"), 1);
}

TEST_F(CreatureBehaviour, APredatorChargesTheHunterThatComesNear) {
    StartLevel("ClubHunt_Levels", 8);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    Seconds(0.5f);
    std::vector<AICharacter*> bears = Targets();
    ASSERT_EQ(bears.size(), 1u);
    AICharacter& bear = *bears.front();
    // One metre inside the bear's own range, so the test holds whatever range the level sets.
    StandNear(bear, bear.detectRange - 1.0f);
    ASSERT_TRUE(RunUntil([&] { return bear.isAttacking; }, 10.0f)) << "the bear closes in";
    // Read once the attack has begun; the wait then stops at the first drop, so the difference is
    // that of a single bite.
    float health = Health().health;
    ASSERT_TRUE(RunUntil([&] { return Health().health < health; }, 10.0f)) << "and strikes";
    EXPECT_NEAR(health - Health().health, 0.2f, 1e-4f) << "a fifth of the hunter's health per bite";
}

} // namespace
} // namespace hunt::test
