#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {

// An endless track: when the player enters this trigger volume, the track piece is moved ahead to
// its next position.
class EndlessPoolManager : public engine::Behaviour {
public:
    // The track piece that moves.
    engine::Ref<engine::GameObject> Track;
    // Where it goes next.
    engine::Ref<engine::Transform> NewTrackPosition;

    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace KorvelScripts
