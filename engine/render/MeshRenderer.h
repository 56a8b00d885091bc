#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

class MeshFilter;

// Draws the object's MeshFilter mesh with its materials (one pass per material). Materials are
// shared between renderers; material() / materials() give this renderer its own copies on first use,
// so a change through them touches this object only, while a change to sharedMaterial shows on every
// object using it.
class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    // A renderer drawing with a shared material.
    explicit MeshRenderer(Material* material);

    // The first material (shared); null draws the engine's default white material.
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    // Every material slot (shared).
    std::vector<Material*> sharedMaterials() const;
    void SetSharedMaterials(const std::vector<Material*>& materials);
    // The first material as this renderer's own copy (made on first call from the shared one, or from
    // the default material).
    Material* material();
    // Same as SetSharedMaterial: the given material is drawn (and may be shared).
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // Every slot as this renderer's own copies.
    std::vector<Material*> materials();

    // The box around the drawn mesh in world space (empty at the object's position without a mesh).
    Bounds bounds() const;

    // Joins and leaves the renderer's lists as the component is enabled and disabled.
    void OnEnable() override;
    void OnDisable() override;
    // Frees this renderer's own material copies with it.
    void OnDestroy() override;

private:
    Material* OwnCopy(std::size_t slot);

    std::vector<Ref<Material>> materials_;
    std::vector<std::unique_ptr<Material>> owned_;
};

} // namespace engine
