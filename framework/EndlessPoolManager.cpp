/*
 * Moves one track piece to a marker's position whenever a collider tagged Player enters the
 * trigger. The piece keeps its rotation, and it is inactive while its position changes.
 */
#include "framework/EndlessPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace KorvelScripts {

void EndlessPoolManager::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->gameObject()->CompareTag("Player")) {
        return;
    }
    engine::GameObject* track = Track.get();
    engine::Transform* next = NewTrackPosition.get();
    if (track == nullptr || next == nullptr) {
        return;
    }
    track->SetActive(false);
    track->transform()->SetPosition(next->position());
    track->SetActive(true);
}

} // namespace KorvelScripts
