/*
 * Checks at Start whether the parent slot is stored as bought, and if so swaps the lock for the
 * select image.
 */
#include "classic/UnlockWeapons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"

void UnlockWeapons::Start() {
    engine::Transform* slot = transform()->parent();
    // The parent's name is the key MenuManager::BuyWeapon writes; a slot never bought reads
    // "locked" and keeps its lock.
    if (slot == nullptr ||
        engine::PlayerPrefs::GetString(slot->gameObject()->name(), "locked") != "Unlocked") {
        return;
    }
    if (auto* image = GetComponent<engine::Image>()) {
        image->SetEnabled(false);
    }
    if (select) {
        if (auto* image = select->GetComponent<engine::Image>()) {
            image->SetEnabled(true);
        }
    }
    engine::Object::Destroy(gameObject());
}
