/*
 * Stores the scene's AS_Environment at wake for bullets to read.
 */
#include "classic/AS_SniperManager.h"

#include "classic/AS_SniperKit.h"
#include "engine/core/GameObject.h"

void AS_SniperManager::Awake() {
    AS_SniperKit::Environment = engine::FindObjectOfType<AS_Environment>();
}
