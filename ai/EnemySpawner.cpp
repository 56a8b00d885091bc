/*
 * Adds one copy of a random template at a time while the zone is active, the living count is below
 * its limit and the spawn interval has passed. The template for the next spawn is drawn ahead, in
 * Start and after each spawn, and waits in indexSpawn.
 */
#include "ai/EnemySpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"

#include <algorithm>

using engine::Vector3;

int EnemySpawner::RandomTemplate() const {
    // An empty list gives 0, which the range check in Update then rejects.
    return Objectman.empty() ? 0 : engine::Random::Range(0, static_cast<int>(Objectman.size()));
}

void EnemySpawner::Start() {
    indexSpawn = RandomTemplate();
    timetemp = engine::Time::time();
}

void EnemySpawner::Update() {
    OnActive = false;
    const Vector3 scale = transform()->localScale();
    if (PlayerEnter) {
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(PlayerTag)) {
            // The radius is the full X scale while the spawn rectangle reaches half of it to
            // either side: at scale 20 a player 19 away activates a zone that spawns within 10.
            if (Vector3::Distance(go->transform()->position(), transform()->position()) < scale.x) {
                OnActive = true;
            }
        }
        if (!OnActive) {
            return;
        }
    } else {
        OnActive = true;
    }
    // References whose object is gone test false, so a lost enemy frees its place although its
    // entry stays in the list.
    ObjectsNumber = static_cast<int>(std::count_if(
        spawnList.begin(), spawnList.end(), [](const auto& spawned) { return static_cast<bool>(spawned); }));
    if (indexSpawn < 0 || indexSpawn >= static_cast<int>(Objectman.size()) || !Objectman[indexSpawn] ||
        ObjectsNumber >= MaxObject || engine::Time::time() <= timetemp + TimeSpawn) {
        return;
    }
    timetemp = engine::Time::time();
    const int halfX = static_cast<int>(scale.x / 2.0f);
    const int lowZ = static_cast<int>(scale.z * -0.5f);
    const int highZ = static_cast<int>(scale.z * 0.5f);
    // The halves are cut to whole units, so X scale 5 gives 2 and X scale 1 gives 0. An empty
    // range is never passed to Range; the low bound is used directly.
    const int x = halfX > 0 ? engine::Random::Range(-halfX, halfX) : -halfX;
    const int z = highZ > lowZ ? engine::Random::Range(lowZ, highZ) : lowZ;
    Vector3 point = transform()->position() + Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z));
    engine::RaycastHit hit;
    // The ray starts at the spawner's height, so the spawner should stand above the ground.
    // Without a hit the copy appears at that height.
    if (engine::Physics::Raycast(point, Vector3::down, hit, kGroundRay)) {
        point = hit.point;
    }
    spawnList.emplace_back(
        engine::Object::Instantiate(Objectman[indexSpawn].get(), point, engine::Quaternion::identity));
    indexSpawn = RandomTemplate();
}
