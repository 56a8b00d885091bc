#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Texture2D;
} // namespace engine

class FPSController;
class PlayerHandler;

// The player's health: one value from 0 to 1 on the player rig that every attacker lowers. A hit
// kicks the view, plays the hurt sound, updates the HUD's health bar and flashes a full-screen
// overlay that fades; a hit that leaves 0.01 or less kills the player once: the level fails with
// "PlrKilled", the device vibrates and the rig shows its third-person body.
class SelfDamage : public engine::Behaviour {
public:
    // The full-screen damage overlay.
    engine::Ref<engine::Texture2D> TextureDamage;
    // The hurt sound.
    engine::Ref<engine::AudioClip> playerHit;
    // Current opacity of the overlay, 1 right after a hit.
    float hitalpha = 0.0f;
    // Remaining health; 1 is full, 0.01 or less is dead.
    float health = 1.0f;
    // The classic levels' game-over flag; cleared at the first frame (the player's death does not
    // raise it).
    static bool gameOver;
    // The rig's first-person controller, taken from the same object at the first frame.
    engine::Ref<FPSController> sFPSController;
    // The rig's registration component, which shows the death view.
    engine::Ref<PlayerHandler> sPlayerHandler;

    SelfDamage();

    // Takes one hit of `d` from an attacker (also the message "Damage").
    void Damage(float d);
    // Remaining health.
    float Health() const { return health; }
    // True while health is above 0.01.
    bool IsAlive() const { return health > 0.01f; }

    void Start() override;
    void OnGUI() override;

private:
    // The death: runs once per life.
    void Die();

    bool dead_ = false;
};
