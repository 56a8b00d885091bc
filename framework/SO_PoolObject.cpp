/*
 * Recycles copies of a prefab by moving them between a free list and an in-use list. FncStartPool
 * sets the holder and makes the first copies; a get then activates a free copy, moves it to the
 * in-use list and schedules one DespawnGo. That return names no copy but takes the oldest, so the
 * order of ActiveGos must stay the order of the gets.
 */
#include "framework/SO_PoolObject.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/RoutineRunner.h"

#include <algorithm>

namespace KorvelScripts {

void SO_PoolObject::FncStartPool(engine::Transform* parent) {
    PooledGos.clear();
    ActiveGos.clear();
    parentTransform = parent;
    SpawnGos(parent, StartQuantity);
}

void SO_PoolObject::SpawnGo(engine::Transform* parent) {
    engine::GameObject* copy = engine::Object::Instantiate(GoToPool, parent);
    if (copy == nullptr) {
        engine::Log::Warningf("pool '{}' cannot make a copy of '{}'", name(), GoToPool.name());
        return;
    }
    // Being inactive marks a copy as free, since FncGetGo passes over entries that are active in
    // the hierarchy.
    copy->SetActive(false);
    PooledGos.emplace_back(copy);
}

void SO_PoolObject::SpawnGos(engine::Transform* parent, int poolCount) {
    (void)poolCount;
    for (int i = 0; i < StartQuantity; ++i) {
        SpawnGo(parent);
    }
}

engine::GameObject* SO_PoolObject::FncGetGo() {
    // Copies destroyed elsewhere (with their scene, or by a user) leave the free list here.
    std::erase_if(PooledGos, [](const engine::Ref<engine::GameObject>& go) { return !go; });
    // The search dereferences each entry, so it relies on the empty ones having been removed
    // first.
    auto free =
        std::find_if(PooledGos.begin(), PooledGos.end(),
                     [](const engine::Ref<engine::GameObject>& go) { return !go->activeInHierarchy(); });
    if (free == PooledGos.end() && CanGrow) {
        std::size_t before = PooledGos.size();
        SpawnGo(parentTransform.get());
        // SpawnGo returns nothing, so a longer list is the sign of success; the iterator is taken
        // afresh because adding may have moved the storage.
        if (PooledGos.size() > before) {
            free = PooledGos.end() - 1;
        }
    }
    if (free == PooledGos.end()) {
        engine::Log::Warningf("pool '{}' has no free copy and may not grow", name());
        return nullptr;
    }
    engine::GameObject* copy = free->get();
    copy->SetActive(true);
    ActiveGos.emplace_back(copy);
    PooledGos.erase(free);
    pooledGoToReturn = copy;
    engine::Ref<SO_PoolObject> self(this);
    // With a LifeSpan of 1, gets at 0.0 and 0.4 seconds come due at 1.0 and 1.4, first copy first.
    engine::RoutineRunner::CallDelayed(LifeSpan, [self] {
        if (self) {
            self->DespawnGo();
        }
    });
    return copy;
}

engine::GameObject* SO_PoolObject::Spawn(const engine::Vector3& position,
                                         const engine::Quaternion& rotation) {
    engine::GameObject* copy = FncGetGo();
    if (copy != nullptr) {
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    }
    return copy;
}

engine::GameObject* SO_PoolObject::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                                         engine::Transform* parent) {
    engine::GameObject* copy = Spawn(position, rotation);
    if (copy != nullptr) {
        copy->transform()->SetParent(parent);
    }
    return copy;
}

void SO_PoolObject::DespawnGo() {
    if (ActiveGos.empty()) {
        return;
    }
    engine::GameObject* oldest = ActiveGos.front().get();
    ActiveGos.erase(ActiveGos.begin());
    if (oldest == nullptr) {
        // Destroyed elsewhere: this return was its own, so it only leaves the pool.
        return;
    }
    oldest->SetActive(false);
    PooledGos.emplace_back(oldest);
    // Undoes the parent set by the three-argument Spawn, so idle copies gather under the holder
    // again.
    if (engine::Transform* holder = parentTransform.get()) {
        oldest->transform()->SetParent(holder);
    }
}

void SO_PoolObject::Read(engine::AssetReader& in) {
    in.Field("GoToPool", GoToPool);
    in.Field("StartQuantity", StartQuantity);
    in.Field("CanGrow", CanGrow);
    in.Field("MaxQuantity", MaxQuantity);
    in.Field("LifeSpan", LifeSpan);
}

} // namespace KorvelScripts
