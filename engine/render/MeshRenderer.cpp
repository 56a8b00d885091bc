/*
 * Keeps a renderer's material slots, works out its world box and joins the renderer's lists while
 * enabled. The slots refer to materials that may be shared; material() and materials() go through
 * OwnCopy, which points a slot at a clone stored in owned_. Code that only reads should use the
 * shared getters, since the other two make copies.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

MeshRenderer::MeshRenderer(Material* material) {
    SetSharedMaterial(material);
}

Material* MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().get();
}

void MeshRenderer::SetSharedMaterial(Material* material) {
    if (materials_.empty()) {
        materials_.emplace_back(material);
    } else {
        materials_.front() = material;
    }
}

std::vector<Material*> MeshRenderer::sharedMaterials() const {
    std::vector<Material*> out;
    out.reserve(materials_.size());
    for (const auto& m : materials_) {
        out.push_back(m.get());
    }
    return out;
}

void MeshRenderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    materials_.assign(materials.begin(), materials.end());
}

Material* MeshRenderer::OwnCopy(std::size_t slot) {
    if (materials_.size() <= slot) {
        materials_.resize(slot + 1);
    }
    Material* current = materials_[slot].get();
    // A slot that already points into owned_ is returned as it is, so repeated calls give the same
    // material and keep earlier edits.
    bool mine = std::any_of(owned_.begin(), owned_.end(), [&](const auto& m) { return m.get() == current; });
    if (current != nullptr && mine) {
        return current;
    }
    const Material* source = current != nullptr ? current : Renderer::DefaultMaterial();
    std::unique_ptr<Material> copy = source != nullptr ? source->Clone() : std::make_unique<Material>();
    Material* raw = copy.get();
    owned_.push_back(std::move(copy));
    materials_[slot] = raw;
    return raw;
}

Material* MeshRenderer::material() {
    return OwnCopy(0);
}

std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    // With no slots at all, slot 0 is still made, so the result has at least one material.
    std::size_t count = std::max<std::size_t>(1, materials_.size());
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(OwnCopy(i));
    }
    return out;
}

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
    if (mesh == nullptr) {
        return Bounds(transform()->position(), Vector3::zero);
    }
    const Bounds& local = mesh->bounds();
    Matrix4x4 m = transform()->localToWorldMatrix();
    Vector3 centre = m.MultiplyPoint3x4(local.center);
    // The world box of a transformed box: each axis gathers the absolute projections of the extents.
    Vector3 e = local.extents;
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        // The matrix is indexed column first, so this reads one row of it. An unscaled cube with
        // extents 0.5 turned 45 degrees about Y gets 0.707 * 0.5 + 0.707 * 0.5, about 0.707, on X
        // and Z.
        extents[row] =
            Mathf::Abs(m.m[0][row]) * e.x + Mathf::Abs(m.m[1][row]) * e.y + Mathf::Abs(m.m[2][row]) * e.z;
    }
    Bounds world;
    world.center = centre;
    world.extents = extents;
    return world;
}

void MeshRenderer::OnEnable() {
    Renderer::Instance().Register(this);
}

void MeshRenderer::OnDisable() {
    // Existing() can give null, in which case there is no list to leave.
    if (Renderer* r = Renderer::Existing()) {
        r->Unregister(this);
    }
}

void MeshRenderer::OnDestroy() {
    owned_.clear();
}

} // namespace engine
