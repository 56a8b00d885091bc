/*
 * Hurts a real rig and checks what follows: health, the HUD bar, the hit overlay, the view, and on
 * death the failed level with its log entry and vibration. SetUp spawns the rig and marks the
 * level as playing before each test. Damage does its work within the call, so most checks need no
 * frame afterwards. Fail and vibration counts are compared with a value taken before the hit.
 */
#include "tests/player/RigFixture.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Handheld.h"
#include "engine/render/Camera.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "player/FPSController.h"
#include "player/PlayerHandler.h"
#include "player/SelfDamage.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace hunt::test {
namespace {

class SelfDamageTest : public RigFixture {
protected:
    void SetUp() override {
        SpawnRig();
        SetPlaying(true);
    }
    // A running total, so tests compare it before and after instead of expecting a fixed number.
    static int Fails() { return engine::Analytics::Count("ClubHunt_Levels_1_Fail"); }
    float Bar() const { return hud_->uiImages.BarPlayerHealth->fillAmount(); }
};

TEST_F(SelfDamageTest, HitsLowerHealthAndOnlyTheHitThatLeavesAHundredthOrLessKills) {
    // Full health is 1. A single hit of 0.99 leaves a hundredth and kills, with the bar still at
    // 1. Of two hits of 0.5, the first moves the bar to 0.5 and the second kills without moving
    // it. A negative hit heals: 1 - 0.2 + 0.1 = 0.9, and the bar follows.
    const struct {
        std::vector<float> hits;
        float health;
        bool dies;
        float bar;
    } cases[] = {
        {{0.99f}, 0.01f, true, 1.0f},
        {{0.5f, 0.5f}, 0.0f, true, 0.5f},
        {{0.3f}, 0.7f, false, 0.7f},
        {{0.2f, -0.1f}, 0.9f, false, 0.9f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hits.size());
        // The rig from SetUp or from the case before goes first, so that just one rig is in the
        // world when the hits land.
        engine::Object::DestroyImmediate(rig_.get());
        orchestrator_->isLevelEnded = false; // each case plays a level of its own
        SpawnRig();
        // A death in the case before has switched play off, so it is switched on again for each
        // case.
        SetPlaying(true);
        hud_->uiImages.BarPlayerHealth->SetFillAmount(1.0f);
        int fails = Fails();
        int vibrations = engine::Handheld::vibrationCount();
        SelfDamage& health = Health();
        for (float hit : c.hits) {
            health.Damage(hit);
        }
        EXPECT_NEAR(health.health, c.health, 1e-5f);
        EXPECT_EQ(health.IsAlive(), !c.dies);
        EXPECT_EQ(Fails() - fails, c.dies ? 1 : 0);
        EXPECT_EQ(engine::Handheld::vibrationCount() - vibrations, c.dies ? 1 : 0);
        EXPECT_NEAR(Bar(), c.bar, 1e-5f) << "the killing hit leaves the bar as it was";
        EXPECT_FLOAT_EQ(health.hitalpha, 1.0f);
    }
}

TEST_F(SelfDamageTest, AHitKicksTheViewAndTheOverlayFadesPerDrawingPass) {
    SelfDamage& health = Health();
    health.Damage(0.2f);
    EXPECT_FLOAT_EQ(Controller().stunY, 10.0f);
    Frames(1);
    EXPECT_NEAR(health.hitalpha, 0.99f, 1e-4f);
    Frames(99);
    // A loose bound on purpose of the form of the fade: a fixed step of 0.01 would be near 0 after
    // 100 frames, and losing a hundredth of the rest each time would give about 0.37.
    EXPECT_LT(health.hitalpha, 0.4f);
    health.Damage(0.1f);
    EXPECT_FLOAT_EQ(health.hitalpha, 1.0f) << "a new hit restarts the overlay";
}

TEST_F(SelfDamageTest, TheDeadAreNotKilledAgain) {
    SelfDamage& health = Health();
    int fails = Fails();
    int vibrations = engine::Handheld::vibrationCount();
    health.Damage(1.0f);
    ASSERT_EQ(Fails() - fails, 1);
    // The fail ended the level; the next hits must not fail it, log or vibrate again.
    SetPlaying(true);
    // Since play is on again, only the player's own dead state can keep these hits from counting
    // as new deaths.
    for (int i = 0; i < 3; ++i) {
        health.Damage(0.5f);
    }
    EXPECT_EQ(Fails() - fails, 1);
    EXPECT_EQ(engine::Handheld::vibrationCount() - vibrations, 1);
    EXPECT_FALSE(health.IsAlive());
}

TEST_F(SelfDamageTest, DeathSwitchesToTheThirdPersonView) {
    PlayerHandler& handler = *engine::Ref<PlayerHandler>(rig_->GetComponent<PlayerHandler>());
    ASSERT_FALSE(handler.tPPlayer->activeSelf());
    // Twice the full health in one hit; the switch of cameras and HUD is complete when the call
    // returns, with no frame in between.
    Health().Damage(2.0f);
    EXPECT_FALSE(handler.fpsCamera->enabled());
    EXPECT_FALSE(handler.weaponCamera->enabled());
    EXPECT_TRUE(handler.tPPlayer->activeSelf());
    EXPECT_FALSE(hud_->uiCanvases.GamePlay->enabled()) << "every HUD element is hidden";
    EXPECT_FALSE(main_->TempData.IsLevelPlaying);
}

TEST_F(SelfDamageTest, TheDamageMessageHurtsThePlayer) {
    // Goes by the message name instead of a direct call, which is how a damage volume reaches
    // whatever it touches.
    rig_->SendMessage("Damage", 0.25f);
    EXPECT_NEAR(Health().health, 0.75f, 1e-5f);
}

TEST_F(SelfDamageTest, WithoutAnOrchestratorTheDeathIsCaughtAndTheGameGoesOn) {
    engine::Object::DestroyImmediate(orchestrator_.get());
    int vibrations = engine::Handheld::vibrationCount();
    // The player must be marked dead before the orchestrator is needed, since IsAlive is false
    // although the later steps of the death fail.
    Health().Damage(1.0f);
    EXPECT_FALSE(Health().IsAlive());
    EXPECT_EQ(engine::Handheld::vibrationCount(), vibrations)
        << "the steps after the failing one are skipped";
}

TEST_F(SelfDamageTest, TheFirstFrameClearsTheClassicGameOver) {
    // The flag is static and SetUp has already run a rig's first frame, so it is set here and a
    // second rig is spawned to clear it.
    SelfDamage::gameOver = true;
    SpawnRig();
    EXPECT_FALSE(SelfDamage::gameOver);
}

} // namespace
} // namespace hunt::test
