/*
 * Builds the small world in which player rigs are tested, and gives tests short ways to reach the
 * parts of a rig. The constructor lays the ground and wires up the audio manager, orchestrator and
 * HUD, leaving the level not playing. SpawnRig must come before Settle and before the lookups,
 * because they all go through rig_. The playing flag lives in the main manager's shared data, so
 * switching it affects everything that reads that data.
 */
#include "tests/player/RigFixture.h"

#include "content/Content.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdk/FootstepSounds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/AudioManager.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "player/CharacterMotor.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"
#include "player/SelfDamage.h"
#include "ui/UiGamePlay.h"

namespace hunt::test {

using engine::GameObject;
using engine::Vector3;

RigFixture::RigFixture() {
    content::RegisterAll();
    main_ = KorvelScripts::SO_MainManager::Instance();
    // Each test starts with the primary weapon and no crossbow reward.
    GunHanddle::GunIndex = 0;
    // Static, like GunIndex, so a value set by an earlier test in the same process would otherwise
    // carry over.
    KorvelScripts::UiGamePlay::isCrossbowEnabled = false;

    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(8);
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, just below the default
    // spawn height of 1.2.
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>(Vector3{400.0f, 1.0f, 400.0f});

    GameObject* audio = GameObject::Create("AudioManager");
    auto* sounds = audio->AddComponent<KorvelScripts::AudioManager>();
    sounds->asOtherSfx = GameObject::Create("Other", audio->transform())->AddComponent<engine::AudioSource>();
    sounds->asOtherSfx->playOnAwake = false;

    orchestrator_ = GameObject::Create("GamePlayManager")->AddComponent<KorvelScripts::GamePlayManager>();
    GameObject* hud = GameObject::Create("HUD");
    hud_ = hud->AddComponent<KorvelScripts::UiGamePlay>();
    hud_->uiCanvases.GamePlay = hud->AddComponent<engine::Canvas>();
    auto image = [hud](const char* name) {
        return GameObject::Create(name, hud->transform())->AddComponent<engine::Image>();
    };
    hud_->uiImages.Crosshair = image("Crosshair");
    hud_->uiImages.Scope = image("Scope");
    hud_->uiImages.TargetInScope = image("Target In Scope");
    hud_->uiImages.BarPlayerHealth = image("Health");
    hud_->GosDependentOnZoom = GameObject::Create("Scope Sides", hud->transform());
    orchestrator_->Scripts.UiGamePlay = hud_;
    SetPlaying(false);
}

// The position is set before the first frame runs, so the rig never spends a frame elsewhere. A
// second call points rig_ at the new rig but leaves the former one in the world; destroy that
// first if it would disturb the test.
GameObject* RigFixture::SpawnRig(const std::string& prefab, const Vector3& position) {
    GameObject* rig = engine::Prefabs::Spawn(prefab);
    rig->transform()->SetPosition(position);
    rig_ = rig;
    Frames(1);
    return rig;
}

void RigFixture::SetPlaying(bool playing) {
    main_->TempData.IsLevelPlaying = playing;
    // Cleared whichever way the level is switched, so a test that wants the action bullet on must
    // set it after this call.
    main_->TempData.IsActionBulletOn = false;
}

void RigFixture::Settle() {
    // Play is switched on only for the fall, and the former state is put back at the end.
    bool wasPlaying = main_->TempData.IsLevelPlaying;
    SetPlaying(true);
    for (int i = 0; i < 120 && !Motor().grounded; ++i) {
        Frames(1);
    }
    // Ten more frames run even if the rig was grounded at once. A rig that never lands within the
    // 120 frames passes through without an error.
    Frames(10);
    SetPlaying(wasPlaying);
}

// This and the lookups below search the rig anew on each call, so they follow rig_ after another
// SpawnRig, while a reference kept from before still means the old rig's part.
CharacterMotor& RigFixture::Motor() const {
    return *engine::Ref<CharacterMotor>(rig_->GetComponent<CharacterMotor>());
}

FPSController& RigFixture::Controller() const {
    return *engine::Ref<FPSController>(rig_->GetComponent<FPSController>());
}

FPSInputController& RigFixture::Input() const {
    return *engine::Ref<FPSInputController>(rig_->GetComponent<FPSInputController>());
}

GunHanddle& RigFixture::Switcher() const {
    return *engine::Ref<GunHanddle>(rig_->GetComponent<GunHanddle>());
}

SelfDamage& RigFixture::Health() const {
    return *engine::Ref<SelfDamage>(rig_->GetComponent<SelfDamage>());
}

engine::CharacterController& RigFixture::Body() const {
    return *engine::Ref<engine::CharacterController>(rig_->GetComponent<engine::CharacterController>());
}

engine::FootstepSounds& RigFixture::Footsteps() const {
    return *engine::Ref<engine::FootstepSounds>(rig_->GetComponent<engine::FootstepSounds>());
}

// One renderer that is off is enough for false, and a gun without renderers counts as shown. Only
// the renderers' own switches are read, not whether their objects are active.
bool RigFixture::Shown(const Gun& gun) {
    for (engine::MeshRenderer* renderer :
         gun.gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!renderer->enabled()) {
            return false;
        }
    }
    return true;
}

Vector3 RigFixture::Position() const {
    return rig_->transform()->position();
}

float RigFixture::HorizontalSpeed() const {
    // The vertical part is dropped so that falling does not count as speed: a velocity of (3, -9,
    // 4) gives 5.
    Vector3 v = Motor().movement.velocity;
    return Vector3(v.x, 0.0f, v.z).magnitude();
}

} // namespace hunt::test
