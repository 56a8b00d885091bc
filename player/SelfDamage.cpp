/*
 * Turns hits into lost health, feedback and a single death. Damage subtracts first and then
 * branches: a hit the player survives gives the kick, sound and HUD update, a fatal one goes to
 * Die, and both set the overlay opacity that OnGUI fades while drawing. The controller, audio
 * manager and HUD are each checked before use, so a rig lacking one of them still loses health.
 */
#include "player/SelfDamage.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/platform/Handheld.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"
#include "framework/AudioManager.h"
#include "levels/GamePlayManager.h"
#include "player/FPSController.h"
#include "player/PlayerHandler.h"
#include "ui/UiGamePlay.h"

#include <exception>

bool SelfDamage::gameOver = false;

namespace {

// The view's upward kick of a hit, in degrees.
constexpr float kHitKick = 10.0f;
// At or below this the player is dead.
constexpr float kDeadAt = 0.01f;

} // namespace

SelfDamage::SelfDamage() {
    RegisterMessage("Damage", &SelfDamage::Damage);
}

void SelfDamage::Start() {
    // The flag is static and outlives the component, so a value raised in an earlier level would
    // otherwise carry over.
    gameOver = false;
    sFPSController = GetComponent<FPSController>();
}

void SelfDamage::Damage(float d) {
    health -= d;
    // From full health, three hits of 0.3 leave about 0.1 and the fourth kills. Repeated float
    // subtraction need not end at exactly 0, and the small margin covers such a remainder.
    if (health <= kDeadAt) {
        Die();
    } else if (FPSController* controller = sFPSController.get()) {
        controller->stunY = kHitKick;
        if (KorvelScripts::AudioManager* audio = KorvelScripts::AudioManager::Instance()) {
            audio->PlaySfxOtherOneShot(playerHit.get());
        }
        if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
            hud->FncSetPlayerHealth(health);
        }
    }
    hitalpha = 1.0f;
}

void SelfDamage::Die() {
    if (dead_) {
        return; // one death per life: later hits neither fail the level again nor vibrate
    }
    // Latched before the steps below, so a further hit that arrives during them, or after one has
    // thrown, does not start the death again.
    dead_ = true;
    // A standard exception from one step skips the steps after it and is logged in debug builds;
    // it does not travel on to the caller that dealt the hit.
    try {
        if (FPSController* controller = sFPSController.get()) {
            controller->stunY = kHitKick;
        }
        KorvelScripts::GamePlayManager::instance->LevelFailed("PlrKilled");
        engine::Handheld::Vibrate();
        if (PlayerHandler* handler = sPlayerHandler.get()) {
            handler->PlayerDiedShowTPBody();
        }
    } catch (const std::exception& error) {
        if (engine::Log::isDebugBuild()) {
            engine::Log::Warningf("SelfDamage: dying failed: {}", error.what());
        }
    }
}

// Each call keeps 99 percent of the opacity: 1.0 becomes 0.99, and about 69 calls halve it.
void SelfDamage::OnGUI() {
    // The fade is per drawing pass, not per second.
    hitalpha += (0.0f - hitalpha) / 100.0f;
    // The colour is shared GUI state, so it is saved here and put back after the overlay;
    // otherwise later drawing would take on the faded alpha.
    engine::Color previous = engine::GUI::color();
    engine::GUI::SetColor(engine::Color(1.0f, 1.0f, 1.0f, hitalpha));
    if (engine::Texture2D* overlay = TextureDamage.get()) {
        engine::GUI::DrawTexture(engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                              static_cast<float>(engine::Screen::height())),
                                 overlay);
    }
    engine::GUI::SetColor(previous);
}
