/*
 * Finds the material that carries a weapon's skin in a named weapon set and swaps it in for the
 * wood on a model. The two steps are separate, and a null from the search can go straight into the
 * swap, which then does nothing.
 */
#include "content/prefabs/WeaponMainMaterial.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"

namespace hunt::content::prefabs {

engine::Material* WeaponMainMaterial(const char* weaponSet,
                                     const std::function<bool(const KorvelScripts::SO_Weapon&)>& matches) {
    if (auto* set = engine::Resources::Load<KorvelScripts::SO_Weapons>(weaponSet)) {
        for (const auto& weapon : set->SoWeapons) {
            // The material is tested before the match, so a matching weapon without one is passed
            // over and a later match can still win.
            if (weapon && weapon->CurrentMaterial_Main && matches(*weapon)) {
                return weapon->CurrentMaterial_Main.get();
            }
        }
    }
    return nullptr;
}

void DressInWeaponMaterial(engine::GameObject* model, engine::Material* main) {
    engine::Material* wood = engine::Resources::Load<engine::Material>(kWoodMaterial);
    if (model == nullptr || main == nullptr || wood == nullptr) {
        return;
    }
    for (engine::MeshRenderer* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Compares pointers: a part counts as wooden only when it shares this very material
        // object.
        if (renderer->sharedMaterial() == wood) {
            renderer->SetSharedMaterial(main);
        }
    }
}

} // namespace hunt::content::prefabs
