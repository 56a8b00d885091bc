/*
 * Finds the player once in Start, then copies its position every frame with a raised height,
 * leaving its own rotation alone.
 */
#include "classic/snowFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void snowFollow::Start() {
    buss = engine::GameObject::FindWithTag("Player");
}

void snowFollow::Update() {
    if (!buss) {
        return;
    }
    engine::Vector3 player = buss->transform()->position();
    temp = engine::Vector3(player.x, player.y + 15.0f, player.z);
    transform()->SetPosition(temp);
}
