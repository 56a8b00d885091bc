/*
 * Awake creates a holder for each listed pool and starts the pool under it. At run time the pool
 * overload of Spawn takes a copy with FncGetGo and hands it to the object overload, which places
 * it.
 */
#include "framework/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/PoolHandler.h"
#include "framework/SO_PoolObject.h"

namespace KorvelScripts {

void PoolManager::Awake() {
    for (const engine::Ref<SO_PoolObject>& pool : soPoolGos) {
        if (!pool) {
            engine::Log::Warningf("PoolManager '{}': a pool is missing", name());
            continue;
        }
        // A pool whose GoToPool is named Shell gets a holder called Shell_Holder.
        engine::GameObject* holder =
            engine::GameObject::Create(pool->GoToPool.name() + "_Holder", transform());
        pool->FncStartPool(holder->transform());
    }
}

engine::GameObject* PoolManager::Spawn(engine::GameObject* go, const engine::Vector3& position,
                                       const engine::Quaternion& rotation) {
    // Null passes straight through, so callers must check the result when a pool yields no copy.
    if (go != nullptr) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    return go;
}

engine::GameObject* PoolManager::Spawn(SO_PoolObject* pool, const engine::Vector3& position,
                                       const engine::Quaternion& rotation) {
    if (pool == nullptr) {
        return nullptr;
    }
    return Spawn(pool->FncGetGo(), position, rotation);
}

} // namespace KorvelScripts
