/*
 * Fires a gun whose centre-ray pellets either apply damage and effects themselves or hand the
 * whole shot to a bullet camera. `ActionSlowMotion` picks the branch: arming sets it,
 * `DisarmForFrame` clears it, and `FireCartridge` acts on it through `PelletStep`. An armed pellet
 * first marks what it struck and then tries the hand-over; if no bullet camera can be created, the
 * target is released and the pellet takes the ordinary path. The interface pass reads the same
 * flag, so the crosshair is not drawn while the branch is armed.
 */
#include "player/AlternativeGun.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "ai/GazelleMovement.h"
#include "classic/AS_Bullet.h"
#include "classic/Hit_Body.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "engine/ui/GUI.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "levels/GamePlayManager.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/LegacyBulletCamera.h"
#include "player/MecanimControl.h"
#include "player/bulletRotation.h"
#include "services/AdsManager.h"
#include "ui/UiGamePlay.h"

#include <exception>

void AlternativeGun::StartAlternative(bool keepEffectsOnFastDevices) {
    StartCommon();
    // Passing false clears both templates on every device; passing true clears them only on
    // low-end ones. An empty template is what later switches the effect off, since `EjectShell`
    // and `OrdinaryPellet` test it before copying.
    if (!keepEffectsOnFastDevices || AdsManager::isLowEndDevice) {
        Shell = engine::Prefab();
        MuzzleFX = engine::Prefab();
    }
}

void AlternativeGun::DisarmForFrame() {
    ActionSlowMotion = false;
}

void AlternativeGun::ActiveSlowMotion() {
    GunBase::ActiveSlowMotion();
    // Set after the base call so that 0.9 is the scale left standing, whatever the base did to it.
    engine::Time::SetTimeScale(kArmedTimeScale);
}

bool AlternativeGun::CanEnableActionCamOrNot() {
    return ActionCamTest(LogsActionCamTarget(), [this](const engine::RaycastHit& hit) {
        engine::GameObject* struck = hit.collider->gameObject();
        if (struck->GetComponent<Hit_Body>() != nullptr ||
            struck->GetComponent<GazelleMovement>() != nullptr ||
            struck->GetComponent<KorvelScripts::BodyPart>() != nullptr) {
            // Only a match writes the flag; a rejected object leaves it as it was, so an earlier
            // `ActiveSlowMotion` in the same frame still counts.
            ActionSlowMotion = true;
            return true;
        }
        return false;
    });
}

// ---------------------------------------------------------------------------------------------
// The crosshair

void AlternativeGun::OnGUI() {
    Guarded("crosshair", [this] {
        engine::Camera* view = NormalCamera.get();
        if (!Active || !IsLevelPlaying() || view == nullptr || !view->enabled() || ActionSlowMotion) {
            return;
        }
        KorvelScripts::UiGamePlay* hud = sUiGamePlay.get();
        if (!Zooming) {
            const engine::Texture2D* crosshair = CrosshairImg.get();
            if (crosshair != nullptr && soMainManager->TempData.IsCrossHairOn) {
                float w = static_cast<float>(crosshair->width());
                float h = static_cast<float>(crosshair->height());
                // Half of the leftover space goes on each side: a 64 by 64 texture on a 1920 by
                // 1080 screen starts at (928, 508).
                engine::Rect centred((static_cast<float>(engine::Screen::width()) - w) * 0.5f,
                                     (static_cast<float>(engine::Screen::height()) - h) * 0.5f, w, h);
                // The interface colour is shared with later drawing, so the old tint is saved here
                // and put back after the texture.
                engine::Color tint = engine::GUI::color();
                engine::GUI::SetColor(engine::Color(1.0f, 1.0f, 1.0f, kCrosshairOpacity));
                engine::GUI::DrawTexture(centred, crosshair);
                engine::GUI::SetColor(tint);
            }
            // The scope overlay goes with the zoom.
            if (engine::GameObject* overlay = CrosshairZoom.get()) {
                overlay->SetActive(false);
            }
            if (hud != nullptr) {
                hud->ShowScope(false);
            }
            return;
        }
        if (hud != nullptr) {
            hud->ShowScope(true);
        }
        if (engine::GameObject* overlay = CrosshairZoom.get()) {
            overlay->SetActive(true);
        }
        engine::GUISkin skin = engine::GUI::skin();
        skin.label.fontSize = kZoomedLabelSize;
        skin.label.textColor = engine::Color::black;
        engine::GUI::SetSkin(&skin);
    });
}

// ---------------------------------------------------------------------------------------------
// The shot

void AlternativeGun::FireCartridge() {
    if (FPSController* motor = FPSmotor.get()) {
        motor->stunY = KickPower;
    }
    PlaySound(clsSounds.GunFire);
    // The bullet camera takes the shot once, from the first pellet; the others then do nothing.
    for (const PelletCast& pellet : CastPellets()) {
        if (PelletStep(pellet)) {
            break;
        }
    }
    boltout = false;
    if (MecanimControl* clips = myMecanimControl.get()) {
        clips->Stop();
        clips->Play(clsAnimations.Shoot);
    }
    // Leaving the loop early skips only the remaining pellets: the clip and this rule also run for
    // a shot that was handed over.
    ApplyPostShotRule();
}

bool AlternativeGun::PelletStep(const PelletCast& cast) {
    // A pellet that struck nothing still hands the shot over, only without marking a target. With
    // eight armed pellets and a working bullet camera, the first returns true and the other seven
    // are not processed, so this gun applies no damage itself.
    if (ActionSlowMotion) {
        if (cast.Struck()) {
            MarkActionTarget(cast.hit);
        }
        if (HandOver()) {
            return true;
        }
        // No bullet camera could be made: the pellet goes on as an ordinary one.
    }
    OrdinaryPellet(cast);
    return false;
}

void AlternativeGun::MarkActionTarget(const engine::RaycastHit& hit) {
    engine::GameObject* struck = hit.collider->gameObject();
    // This component is looked for first and ends the search even when `RootObject` is empty, so a
    // `BodyPart` on the same object is then ignored.
    if (auto* older = struck->GetComponent<Hit_Body>()) {
        if (engine::GameObject* animal = older->RootObject.get()) {
            bulletRotation::SniperTarget = animal->transform();
            if (auto* gazelle = animal->GetComponent<GazelleMovement>()) {
                gazelle->SetEnabled(false);
            }
            if (auto* clips = animal->GetComponentInChildren<engine::Animation>()) {
                clips->Stop();
            }
        }
        return;
    }
    if (auto* part = struck->GetComponent<KorvelScripts::BodyPart>()) {
        TargetAICharacter = part->GetComponentInParent<KorvelScripts::AICharacter>();
        if (KorvelScripts::AICharacter* creature = TargetAICharacter.get()) {
            bulletRotation::SniperTarget = creature->transform();
            creature->FncFreeze(true);
        }
    }
}

void AlternativeGun::OrdinaryPellet(const PelletCast& cast) {
    const engine::RaycastHit& hit = cast.hit;
    // `hit` may be read only once `Struck()` holds; `part` stays null for a miss, which also
    // covers the reads of `hit` further down.
    if (cast.Struck() && groundHitVfx && hit.collider->gameObject()->CompareTag("Ground")) {
        CopyEffect(groundHitVfx, hit.point, engine::Quaternion::LookRotation(hit.normal), nullptr, 0.0f);
    }
    KorvelScripts::BodyPart* part = cast.Struck() ? cast.part.get() : nullptr;
    if (Bullets && part != nullptr && sAsBullet) {
        // Damage is per pellet: three pellets on the same part apply the full `Damage` three
        // times.
        part->FncApplyDamage(static_cast<float>(sAsBullet->Damage));
        KorvelScripts::SO_Vfx* vfx = soVfx.get();
        if (sAsBullet->FleshHitVfx && vfx != nullptr && vfx->SoFleshHit) {
            // The pool's template, copied; it lives as long as a pooled copy would.
            CopyEffect(vfx->SoFleshHit->GoToPool, hit.point, engine::Quaternion::LookRotation(hit.normal),
                       hit.collider->transform(), vfx->SoFleshHit->LifeSpan);
        }
    }
    if (MuzzleFX && MuzzlePoint && !Zooming) {
        CopyEffect(MuzzleFX, MuzzlePoint->position(), MuzzlePoint->rotation(), MuzzlePoint.get(),
                   kMuzzleLife);
    }
}

bool AlternativeGun::HandOver() {
    engine::Transform* spawn = MuzzlePoint_ActionCam ? MuzzlePoint_ActionCam.get() : transform();
    // The bullet starts at the muzzle but faces where the player looks, so the rotation comes from
    // the camera when there is one.
    engine::Quaternion view = NormalCamera ? NormalCamera->transform()->rotation() : transform()->rotation();
    // Created before the model, the camera or the hand-over state changes, so a failure has only
    // the marked target and the armed flag to undo.
    engine::GameObject* copy =
        bulletslow ? engine::Object::Instantiate(bulletslow, spawn->position(), view) : nullptr;
    if (copy == nullptr) {
        // Without a bullet camera nothing would ever give the shooter back: stay in the ordinary shot.
        engine::Log::Warningf("{} on '{}': no bullet camera from '{}'; the shot stays ordinary", Label(),
                              name(), bulletslow.name());
        ReleaseActionTarget();
        return false;
    }
    if (engine::GameObject* model = Model_ActionCam.get()) {
        model->SetActive(true);
    }
    BeginHandOver();
    if (auto* legacy = copy->GetComponent<LegacyBulletCamera>()) {
        legacy->SetShooter(this);
    }
    isSlowMo = false;
    if (Muzzle_ActionCam) {
        CopyEffect(Muzzle_ActionCam, spawn->position(), spawn->rotation(), nullptr, kMuzzleLife);
    }
    if (engine::Camera* camera = NormalCamera.get()) {
        // Switched off only on success: the failing path returns before this line, leaving the
        // player a view.
        camera->SetEnabled(false);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Copies of the templates

void AlternativeGun::EjectShell() {
    if (!Shell || !ShellSpawn) {
        return;
    }
    PushShell(CopyEffect(Shell, ShellSpawn->position(), ShellSpawn->rotation(), nullptr, kShellLife));
}

engine::GameObject* AlternativeGun::CopyEffect(const engine::Prefab& effect, const engine::Vector3& position,
                                               const engine::Quaternion& rotation, engine::Transform* parent,
                                               float life) {
    if (!effect) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Object::Instantiate(effect, position, rotation, parent);
    // Destruction is scheduled only for a positive life; the ground hit passes 0 and is not timed
    // here.
    if (copy != nullptr && life > 0.0f) {
        Destroy(copy, life);
    }
    return copy;
}
