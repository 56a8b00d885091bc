/*
 * Schedules its own destruction at start, so a bullet that strikes nothing still goes; hitting an
 * object without the "Finish" tag changes nothing here.
 */
#include "ai/enemyBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"

void enemyBullet::Start() {
    engine::Object::Destroy(gameObject(), kLifeTime);
}

void enemyBullet::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject();
    if (other != nullptr && other->CompareTag("Finish")) {
        engine::Log::Info("Hit");
        engine::Object::Destroy(gameObject());
    }
}
