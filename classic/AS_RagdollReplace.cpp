/*
 * Falls back to its hierarchy's root when LootAtObject is unset.
 */
#include "classic/AS_RagdollReplace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void AS_RagdollReplace::Start() {
    if (!LootAtObject) {
        LootAtObject = transform()->root()->gameObject();
    }
}
