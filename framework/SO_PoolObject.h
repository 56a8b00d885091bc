#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace KorvelScripts {

// An object pool kept in a data asset, so every component reaches the same pool through the
// effect table. Copies are made when the pool starts (and when a pool that may grow runs dry),
// handed out on request and returned on their own after `LifeSpan`, oldest first.
class SO_PoolObject : public engine::DataAsset {
public:
    // What the pool holds copies of.
    engine::Prefab GoToPool;
    // Copies made when the pool starts (0 to 200).
    int StartQuantity = 0;
    // Whether a get may make a further copy when none is free.
    bool CanGrow = true;
    // Must be more than StartQuantity; the pool has no upper bound, so nothing reads it.
    int MaxQuantity = 5;
    // Seconds from a get to the return of the oldest copy in use.
    float LifeSpan = 1.0f;

    // Run state: the holder copies are made under and returned to.
    engine::Ref<engine::Transform> parentTransform;
    // Run state: free copies.
    std::vector<engine::Ref<engine::GameObject>> PooledGos;
    // Run state: copies in use, oldest first.
    std::vector<engine::Ref<engine::GameObject>> ActiveGos;
    // Run state: the copy of the last get.
    engine::Ref<engine::GameObject> pooledGoToReturn;

    // Starts the pool under `parent` with fresh lists and `StartQuantity` copies.
    void FncStartPool(engine::Transform* parent);
    // Makes one inactive copy under `parent` and adds it to the free copies.
    void SpawnGo(engine::Transform* parent);
    // Makes `StartQuantity` copies under `parent` (`poolCount` is not used).
    void SpawnGos(engine::Transform* parent, int poolCount);
    // Hands out the first free copy (growing the pool when it may) and schedules a return after
    // `LifeSpan`; nullptr, with a warning, when none is free and the pool may not grow.
    engine::GameObject* FncGetGo();
    // A copy placed at a world position and rotation.
    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation);
    // The same, attached under `parent`.
    engine::GameObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation,
                              engine::Transform* parent);
    // Returns the oldest copy in use to the free copies; one destroyed elsewhere is dropped instead.
    void DespawnGo();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
