/*
 * Clones the deer prefab at this object's pose; LevelManager::Awake overwrites any count added
 * before it runs.
 */
#include "classic/DeerSpawning.h"

#include "classic/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void DeerSpawning::Awake() {
    engine::Object::Instantiate(deerInstance, transform()->position(), transform()->rotation());
    LevelManager::deers += 1;
}
