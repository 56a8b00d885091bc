#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class Image;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
} // namespace engine

namespace KorvelScripts {

// Keeps the meshes, materials and sprites of a hierarchy while it is shown and lets them go while it
// is hidden, so a large hidden screen holds no drawing data.
class BackupReferences : public engine::Behaviour {
public:
    // One mesh filter and renderer with what they draw.
    struct ClsReferencedMeshes {
        engine::Ref<engine::MeshFilter> TargetMeshFilter;
        engine::Ref<engine::Mesh> RefMesh;
        engine::Ref<engine::MeshRenderer> TargetMeshRenderer;
        std::vector<engine::Ref<engine::Material>> RefMaterials;
    };
    // One image with its sprite.
    struct ClsReferencedSprites {
        engine::Ref<engine::Image> TargetImage;
        engine::Sprite RefSprite;
    };

    std::vector<ClsReferencedMeshes> ReferencedMeshes;
    std::vector<ClsReferencedSprites> ReferencedSprites;
    int meshesLength = 0;
    int imagesLength = 0;

    // Designer command: records every mesh filter, renderer and image of the hierarchy.
    void StoreReferences();

    // Puts the stored meshes, materials and sprites back.
    void OnEnable() override;
    // Lets them go: the filters, renderers and images draw nothing until shown again.
    void OnDisable() override;
};

} // namespace KorvelScripts
