#pragma once

#include "classic/AS_BulletHiter.h"

class DamageManager;

// An older animal's hit zone: hands each bullet hit to the animal's health, scaled by its multiplier,
// with its zone code.
class Hit_Body : public AS_BulletHiter {
public:
    // Zone code passed to the animal's health (the dead-body index).
    int Suffix = 0;
    float DamageMult = 1.0f;
    // The animal's health; the root object's when unset.
    engine::Ref<DamageManager> damageManage;

    void Start() override;
    void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;
    // Applies 100 damage through the zone.
    void KillAnimal();

protected:
    // The zone's own reaction: damage, sound and the base reaction.
    void HitBody(const engine::RaycastHit& hit, AS_Bullet& bullet);
};
