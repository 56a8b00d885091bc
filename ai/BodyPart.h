#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Collider;
} // namespace engine

namespace KorvelScripts {

class AICharacter;

// A creature's hit zone on a collider inside the creature's hierarchy. A Damage zone takes hits for
// its creature (scaled by its multiplier, with its hit sound), an Attack zone is the creature's bite or
// claw that hurts what it touches while open, and an Alert zone catches near misses and ignores hits.
class BodyPart : public engine::Behaviour {
public:
    // Role of the zone.
    enum class EnmTriggerTypes { Damage = 0, Attack = 1, Alert = 2 };

    // Role of the zone.
    EnmTriggerTypes EnmTriggerType = EnmTriggerTypes::Damage;
    // The creature this zone belongs to (the nearest one up the hierarchy, found at start).
    engine::Ref<AICharacter> sAICharacter;
    // Damage zones: factor applied to every incoming damage.
    float damageMultiplier = 1.0f;
    // Damage zones: sound played with every hit.
    engine::Ref<engine::AudioClip> sfxHit;
    // Attack zones: damage dealt to a creature's zone touched.
    float attackDamage = 10.0f;
    // The zone's own collider, found at start.
    engine::Ref<engine::Collider> myCollider;
    // The creature an Attack zone last touched.
    engine::Ref<AICharacter> targetCharacter;

    // The only way damage reaches a creature: a Damage zone passes dmg x its multiplier and its hit
    // sound to its creature; Attack and Alert zones ignore it.
    void FncApplyDamage(float dmg);
    // Makes the zone's creature strike its own target with this zone's attack damage.
    void DeliverDamageToTarget();
    // The hit sound.
    engine::AudioClip* SfxHit() const;
    // Tags a Damage zone "Flesh" (the tag hit effects choose flesh by) when it is not tagged so yet.
    void SetTagToFlesh();

    // Finds the zone's creature and collider; an Attack zone closes itself until its creature opens it.
    void Start() override;
    // An open Attack zone hurts the other creature's zone or the player it touches.
    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace KorvelScripts
