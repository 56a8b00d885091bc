#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hunt::content::prefabs {

// Restarts a pooled effect each time its pool hands it out (the pool switches the copy on): its
// particle systems start a fresh burst, its flash shows for a moment and a rigid body starts at
// rest. The particles come out at the next simulation, after the pool has placed the copy.
class VfxReplay : public engine::Behaviour {
public:
    // The flash object shown for `flashTime` seconds after each start; none for effects without one.
    engine::Ref<engine::GameObject> flash;
    // How long the flash shows.
    float flashTime = 0.05f;

    // Starts the effect again.
    void OnEnable() override;
    // Hides the flash when its time is up.
    void Update() override;

private:
    float flashLeft_ = 0.0f;
};

} // namespace hunt::content::prefabs
