/*
 * Converts a bullet hit into damage, push force and shot distance for the animal's DamageManager,
 * then plays the sound and runs the base reaction. Derived zones override OnHit and reuse HitBody.
 */
#include "classic/Hit_Body.h"

#include "ai/DamageManager.h"
#include "classic/AS_Bullet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

void Hit_Body::Start() {
    // A DamageManager assigned beforehand wins over the root object's.
    if (!damageManage && RootObject) {
        damageManage = RootObject->GetComponent<DamageManager>();
    }
}

void Hit_Body::OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) {
    HitBody(hit, bullet);
}

void Hit_Body::HitBody(const engine::RaycastHit& hit, AS_Bullet& bullet) {
    if (DamageManager* health = damageManage.get()) {
        // The cast drops the fraction: 25 damage at 1.5 gives 37.
        int damage = static_cast<int>(DamageMult * static_cast<float>(bullet.Damage));
        engine::Vector3 force = bullet.transform()->forward() * static_cast<float>(bullet.HitForce);
        float distance = engine::Vector3::Distance(bullet.pointShoot, hit.point);
        health->ApplyDamage(damage, force, distance, Suffix, RootObject ? RootObject->tag() : std::string());
    }
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

void Hit_Body::KillAnimal() {
    if (DamageManager* health = damageManage.get()) {
        // DamageMult is not applied here, and no bullet is needed.
        health->ApplyDamage(100, transform()->forward() * 100.0f, 15.0f, Suffix,
                            RootObject ? RootObject->tag() : std::string());
    }
    AddAudio(transform()->position());
}
