#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace KorvelScripts {

class PoolHandler;
class SO_PoolObject;

// Starts a scene's pools when the scene is created: each pool gets a holder object under the
// manager and fresh lists, which drops the copies of the previous scene.
class PoolManager : public engine::Behaviour {
public:
    // The pools to start.
    std::vector<engine::Ref<SO_PoolObject>> soPoolGos;
    // Pool handlers the designer listed; read by nothing.
    std::vector<engine::Ref<PoolHandler>> poolHandlers;

    // Places `go` at a world position and rotation and returns it.
    static engine::GameObject* Spawn(engine::GameObject* go, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
    // Takes a copy from `pool`, places it and returns it.
    static engine::GameObject* Spawn(SO_PoolObject* pool, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);

    void Awake() override;
};

} // namespace KorvelScripts
