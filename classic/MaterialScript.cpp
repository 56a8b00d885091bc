/*
 * Puts one shared material on the mission animals' renderers. Update waits for the briefing's
 * chkTrue flag and applies the normal skin once; the two public methods switch skins on request
 * through Apply.
 */
#include "classic/MaterialScript.h"

#include "classic/InfraredView.h"
#include "classic/LevelManager.h"
#include "classic/TextTyper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void MaterialScript::Start() {
    instance = this;
    once = false;
}

void MaterialScript::Update() {
    if (classic::TextTyper::chkTrue && !once) {
        once = true;
        MaterialActiveInStartFunc();
    }
}

void MaterialScript::MaterialActiveFunc() {
    Apply(1);
}
void MaterialScript::MaterialActiveInStartFunc() {
    Apply(0);
}

void MaterialScript::Apply(std::size_t skin) {
    LevelManager* manager = LevelManager::instance.get();
    // A missing manager, entry or material leaves the current skins untouched.
    if (manager == nullptr || skin >= DeerMat.size() || !DeerMat[skin]) {
        return;
    }
    for (engine::Transform* body : InfraredView::SkinnedSlots(*manager)) {
        // Slots whose own object has no mesh renderer are skipped.
        if (auto* renderer = body->GetComponent<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(DeerMat[skin].get());
        }
    }
}
