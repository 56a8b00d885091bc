/*
 * Strips a hierarchy's drawing references when it is disabled and puts them back when it is
 * enabled. StoreReferences fills two lists that pair components with their assets; OnDisable
 * clears the components but leaves the lists alone, so that OnEnable can restore from them. With
 * empty lists both do nothing.
 */
#include "framework/BackupReferences.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace KorvelScripts {

// Run this while the components still hold their assets: after OnDisable it would overwrite the
// stored references with empty ones, leaving nothing to restore.
void BackupReferences::StoreReferences() {
    ReferencedMeshes.clear();
    ReferencedSprites.clear();
    for (engine::MeshFilter* filter : gameObject()->GetComponentsInChildren<engine::MeshFilter>(true)) {
        ClsReferencedMeshes entry;
        entry.TargetMeshFilter = filter;
        entry.RefMesh = filter->sharedMesh();
        // A filter without a renderer is still recorded; its renderer reference stays empty and is
        // skipped on restoring.
        if (auto* renderer = filter->gameObject()->GetComponent<engine::MeshRenderer>()) {
            entry.TargetMeshRenderer = renderer;
            // Order and null entries are kept, so that each material returns to the slot it came
            // from.
            for (engine::Material* material : renderer->sharedMaterials()) {
                entry.RefMaterials.emplace_back(material);
            }
        }
        ReferencedMeshes.push_back(std::move(entry));
    }
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true)) {
        ReferencedSprites.push_back({image, image->sprite()});
    }
    meshesLength = static_cast<int>(ReferencedMeshes.size());
    imagesLength = static_cast<int>(ReferencedSprites.size());
}

void BackupReferences::OnEnable() {
    for (const ClsReferencedMeshes& entry : ReferencedMeshes) {
        // An empty reference is passed over, so the remaining entries are still restored.
        if (entry.TargetMeshFilter) {
            entry.TargetMeshFilter->SetSharedMesh(entry.RefMesh.get());
        }
        if (entry.TargetMeshRenderer) {
            std::vector<engine::Material*> materials;
            for (const engine::Ref<engine::Material>& material : entry.RefMaterials) {
                materials.push_back(material.get());
            }
            entry.TargetMeshRenderer->SetSharedMaterials(materials);
        }
    }
    for (const ClsReferencedSprites& entry : ReferencedSprites) {
        if (entry.TargetImage) {
            entry.TargetImage->SetSprite(entry.RefSprite);
        }
    }
}

void BackupReferences::OnDisable() {
    // The meshes and materials belong to their assets, shared with other objects: they are let go
    // here rather than destroyed.
    for (const ClsReferencedMeshes& entry : ReferencedMeshes) {
        if (entry.TargetMeshFilter) {
            entry.TargetMeshFilter->SetSharedMesh(nullptr);
        }
        if (entry.TargetMeshRenderer) {
            entry.TargetMeshRenderer->SetSharedMaterials({});
        }
    }
    for (const ClsReferencedSprites& entry : ReferencedSprites) {
        if (entry.TargetImage) {
            entry.TargetImage->SetSprite(engine::Sprite{});
        }
    }
}

} // namespace KorvelScripts
