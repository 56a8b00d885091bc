/*
 * Looks the target up once in Start, then turns toward it every frame.
 */
#include "classic/MuzzleLookAt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MuzzleLookAt::Start() {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    // Index 1 needs at least two children; otherwise lookobj stays as it was.
    if (player != nullptr && player->transform()->childCount() > 1) {
        lookobj = player->transform()->GetChild(1);
    }
}

void MuzzleLookAt::Update() {
    if (lookobj) {
        transform()->LookAt(lookobj.get());
    }
}
