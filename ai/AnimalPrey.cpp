/*
 * Compares the name of the object that struck with one exact string and logs a match.
 */
#include "ai/AnimalPrey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"

void AnimalPrey::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject() != nullptr && collision.gameObject()->name() == "AS_Bullet") {
        engine::Log::Info("prey");
    }
}
