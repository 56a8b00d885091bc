/*
 * Routes hits between creatures and onto the player. Incoming damage enters through
 * FncApplyDamage, which scales it for the owning creature; a touch by an Attack zone enters
 * through OnTriggerEnter and ends either in the victim zone's FncApplyDamage or in the player's
 * SelfDamage. Both depend on Start having found the owner first.
 */
#include "ai/BodyPart.h"

#include "ai/AICharacter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "player/SelfDamage.h"

#include <exception>

namespace KorvelScripts {

namespace {

// The player's health runs from 0 to 1: an attack zone's bite takes a fixed fifth of it.
constexpr float kBiteOnPlayer = 0.2f;

void LogInDebugBuilds(const engine::Object& zone, const char* what, const std::exception* e) {
    if (engine::Log::isDebugBuild()) {
        engine::Log::Warningf("BodyPart '{}' {}: {}", zone.name(), what,
                              e != nullptr ? e->what() : "unknown failure");
    }
}

} // namespace

void BodyPart::Start() {
    sAICharacter = GetComponentInParent<AICharacter>();
    myCollider = GetComponent<engine::Collider>();
    if (EnmTriggerType == EnmTriggerTypes::Attack && myCollider) {
        myCollider->SetEnabled(false);
    }
}

void BodyPart::FncApplyDamage(float dmg) {
    if (EnmTriggerType != EnmTriggerTypes::Damage || !sAICharacter) {
        return;
    }
    try {
        // With a multiplier of 2, a hit of 10 reaches the creature as 20.
        sAICharacter->FncApplyDamage(damageMultiplier * dmg, sfxHit.get());
    } catch (const std::exception& e) {
        LogInDebugBuilds(*this, "damage", &e);
    } catch (...) {
        LogInDebugBuilds(*this, "damage", nullptr);
    }
}

void BodyPart::OnTriggerEnter(engine::Collider* other) {
    if (EnmTriggerType != EnmTriggerTypes::Attack) {
        return;
    }
    try {
        BodyPart* victim = other->GetComponent<BodyPart>();
        // Comparing owners keeps a creature from biting its own zones; such a zone, like a
        // collider without any zone, goes on to the player test instead.
        if (victim != nullptr && !(victim->sAICharacter == sAICharacter)) {
            targetCharacter = victim->sAICharacter;
            if (targetCharacter->isAlive) {
                // The touched zone's own role still decides: a Damage zone applies its multiplier
                // to the bite, while an Alert or Attack zone drops it.
                victim->FncApplyDamage(attackDamage);
            }
        } else if (SelfDamage* player = other->GetComponent<SelfDamage>()) {
            player->Damage(kBiteOnPlayer);
        }
    } catch (const std::exception& e) {
        LogInDebugBuilds(*this, "attack", &e);
    } catch (...) {
        LogInDebugBuilds(*this, "attack", nullptr);
    }
}

void BodyPart::DeliverDamageToTarget() {
    try {
        sAICharacter->FncApplyDamageToTarget(attackDamage);
    } catch (...) {
        // A zone without a creature strikes nothing.
    }
}

engine::AudioClip* BodyPart::SfxHit() const {
    return sfxHit.get();
}

void BodyPart::SetTagToFlesh() {
    // Testing the tag first avoids writing it again when it is already right.
    if (EnmTriggerType == EnmTriggerTypes::Damage && !gameObject()->CompareTag("Flesh")) {
        gameObject()->SetTag("Flesh");
    }
}

} // namespace KorvelScripts
