#include "tests/player/BulletCameraFixture.h"

#include "ai/AICharacter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

namespace hunt::test {

using engine::GameObject;

// An empty target is allowed: only the flag is cleared then. The view stays off until
// RestoreAfterActionBullet.
void StandInFirer::ReleaseActionTarget() {
    ActionSlowMotion = false;
    if (KorvelScripts::AICharacter* creature = TargetAICharacter.get()) {
        creature->FncFreeze(false);
    }
}

// Counting the calls, rather than setting a flag, lets a test tell one restore from two.
void StandInFirer::RestoreAfterActionBullet() {
    ActionSlowMotion = false;
    ++restored;
    if (engine::Camera* eye = view.get()) {
        eye->SetEnabled(true);
    }
}

BulletCameraFixture::BulletCameraFixture() {
    touch_ = GameObject::Create("TouchControls")->AddComponent<engine::Canvas>();
    hud_->uiCanvases.TouchControlsUi = touch_;
}

// The pointer is static and would otherwise carry this test's firer into the next one.
BulletCameraFixture::~BulletCameraFixture() {
    ActionBulletShooter::MachineGunFirer = nullptr;
}

void BulletCameraFixture::ArmGun(Gun& gun, KorvelScripts::AICharacter* creature, float timeScale) {
    gun.ActionSlowMotion = true;
    gun.TargetAICharacter = creature;
    if (creature != nullptr) {
        creature->FncFreeze(true);
    }
    input_->SetEnabled(false);
    level_->EnableDisableObj(false);
    touch_->SetEnabled(false);
    main_->TempData.IsActionBulletOn = true;
    gun.ShowPlayer(false);
    engine::Time::SetTimeScale(timeScale);
}

StandInFirer* BulletCameraFixture::ArmMachineGunRig(KorvelScripts::AICharacter* creature) {
    level_->PlayerGun = nullptr;
    GameObject* rig = GameObject::Create("MachineGunRig");
    auto* firer = rig->AddComponent<StandInFirer>();
    firer->view = GameObject::Create("MachineGunView", rig->transform())->AddComponent<engine::Camera>();
    // Starts off, so finding it on later proves that RestoreAfterActionBullet ran.
    firer->view->SetEnabled(false);
    firer->ActionSlowMotion = true;
    firer->TargetAICharacter = creature;
    if (creature != nullptr) {
        creature->FncFreeze(true);
    }
    level_->EnableDisableObj(false);
    touch_->SetEnabled(false);
    main_->TempData.IsActionBulletOn = true;
    return firer;
}

void BulletCameraFixture::ExpectGunRestored(const Gun& gun) const {
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
    EXPECT_FALSE(gun.ActionSlowMotion);
    EXPECT_FALSE(gun.Zooming);
    EXPECT_TRUE(input_->enabled());
    EXPECT_TRUE(view_->enabled());
    EXPECT_TRUE(weaponView_->enabled());
    EXPECT_TRUE(hudPanel_->activeSelf());
}

} // namespace hunt::test
