#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {

class SO_PoolObject;

// Starts one pool under its own object when a scene event asks for it.
class PoolHandler : public engine::Behaviour {
public:
    // The pool it starts.
    engine::Ref<SO_PoolObject> SoPoolObject;

    // Starts the pool with this object as the holder.
    void SpawnGos();
};

} // namespace KorvelScripts
