/*
 * Moves the vehicle by frame time, so its speed does not depend on the frame rate; hitting an
 * object tagged "Target" only writes a log line.
 */
#include "classic/MoveJeep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"

void MoveJeep::Update() {
    transform()->Translate(engine::Vector3::forward * engine::Time::deltaTime());
}

void MoveJeep::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject() != nullptr && collision.gameObject()->CompareTag("Target")) {
        engine::Log::Info("Game Over");
    }
}
