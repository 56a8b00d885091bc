#include "tests/e2e/HuntFixture.h"

#include "ai/AICharacter.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"
#include "player/ActionBullet.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/bulletRotation.h"

#include <gtest/gtest.h>

namespace hunt::test {
namespace {

// The first Club Hunt mission with the newer bullet camera switched off: the decisive shot rides the
// older bullet camera of the rifle, which crawls at the gun's slow time (long frames, a slow device's,
// carry it sooner in real time) and gives the hunter back when it has struck.
class LegacyBulletHunt : public HuntFixture {};

TEST_F(LegacyBulletHunt, TheDecisiveShotRidesTheOlderBulletCameraAndTheHunterGetsTheRifleBack) {
    StartLevel("ClubHunt_Levels", 1);
    State().UseNewActionBullet = false;
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    Seconds(1.0f);
    engine::Ref<KorvelScripts::AICharacter> target(Targets().at(0));
    AimAt(AimPoint(*target));
    Seconds(0.7f);
    AimAt(AimPoint(*target));
    Fire();
    ASSERT_TRUE(State().TempData.IsActionBulletOn);
    EXPECT_EQ(engine::FindObjectOfType<ActionBullet>(), nullptr);
    engine::Ref<bulletRotation> bullet = bulletRotation::insctance;
    ASSERT_TRUE(bullet) << "the older bullet camera flies";
    EXPECT_FALSE(CurrentGun().NormalCamera->enabled());

    float longest = engine::Time::maximumDeltaTime();
    engine::Time::SetMaximumDeltaTime(1.0f);
    bool struck = false;
    for (int frame = 0; frame < 300 && State().TempData.IsActionBulletOn; ++frame) {
        Frames(1, 1.0f);
        struck = struck || (bullet && bullet->EnemyHit);
    }
    engine::Time::SetMaximumDeltaTime(longest);
    EXPECT_TRUE(struck) << "its own ray met the creature";
    EXPECT_FALSE(State().TempData.IsActionBulletOn);
    EXPECT_FALSE(bullet);
    EXPECT_FALSE(target && target->IsAlive()) << "its damage takes the last target";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.0167f);
    EXPECT_TRUE(CurrentGun().NormalCamera->enabled());
    EXPECT_FALSE(CurrentGun().ActionSlowMotion);
    EXPECT_TRUE(CurrentGun().inputControl->enabled());
    EXPECT_EQ(State().TempData.TargetsRemaining, 0);
}

} // namespace
} // namespace hunt::test
