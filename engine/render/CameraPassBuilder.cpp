/*
 * Turns one camera's view of the scene into flat, sorted draw data. Build copies the camera's
 * matrices, axes and viewport into the pass first, because the gathering functions read them back
 * from it. Meshes pass through temporary lists that are sorted and then flattened into batches;
 * particles and lines append quads to shared vertex and index lists, and only the records of their
 * index ranges are sorted. Batches and draws refer to matrices and indices by position, so those
 * arrays must not be reordered afterwards. Meshes, materials and textures are held as plain
 * pointers and must stay alive while the pass is in use.
 */
#include "engine/render/CameraPassBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// The six planes of a view frustum, each (normal, distance) with the inside positive.
struct Frustum {
    std::array<Vector4, 6> planes;

    // A point is inside the clip volume when -w <= x <= w, and likewise for y and z, so each plane
    // is the w row plus or minus another row. With clip x = -3 and w = 2, r3 + r0 gives -1:
    // outside that plane. The planes are not unit length, which does no harm because Overlaps only
    // compares values scaled alike.
    explicit Frustum(const Matrix4x4& viewProjection) {
        Vector4 r0 = viewProjection.GetRow(0);
        Vector4 r1 = viewProjection.GetRow(1);
        Vector4 r2 = viewProjection.GetRow(2);
        Vector4 r3 = viewProjection.GetRow(3);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }
    // False when the box lies wholly outside one plane.
    bool Overlaps(const Vector3& centre, const Vector3& extents) const {
        for (const Vector4& p : planes) {
            // The farthest the box extends from its centre along the plane's normal. For plane (1,
            // 0, 0, 5) and a centre at x = -7 the signed distance is -2: an x extent of 1 leaves
            // the box outside, an extent of 3 reaches back in.
            float reach = std::abs(p.x) * extents.x + std::abs(p.y) * extents.y + std::abs(p.z) * extents.z;
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -reach) {
                return false;
            }
        }
        // Passing all six tests does not prove the box visible: one near a frustum corner can be
        // outside without lying wholly behind a single plane. That costs a needless draw, not a
        // missing object.
        return true;
    }
};

// Tests the bit numbered by the object's layer: mask 5 (binary 101) accepts layers 0 and 2. The
// layer must be from 0 to 31, as a larger shift is undefined.
bool InMask(int mask, const GameObject* go) {
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(go->layer())) & 1u) != 0;
}

// Overwrites the ambient and sun values on each call, but of the point light arrays only the first
// pointCount slots; the others keep what an earlier camera left there.
void GatherLighting(const Camera& camera, Renderer& renderer, PassLighting& out) {
    const RenderSettingsState& settings = RenderSettings::State();
    out.ambient = settings.ambientLight * settings.ambientIntensity;
    out.ambient.a = 1.0f;
    Light* sun = settings.sun.get();
    // A sun that was chosen in the settings but is inactive leaves the camera without one: the
    // loop below picks a substitute only when none was chosen.
    if (sun != nullptr && !sun->isActiveAndEnabled()) {
        sun = nullptr;
    }
    struct Near {
        float distance;
        Light* light;
    };
    std::vector<Near> points;
    Vector3 eye = camera.transform()->position();
    // Starts below zero so that even a directional light of zero brightness can become the sun.
    // The strict comparison keeps the first of equally bright lights.
    float brightest = -1.0f;
    for (Light* light : renderer.lights()) {
        if (light->type() == LightType::Directional) {
            if (settings.sun.get() == nullptr &&
                light->intensity() * light->color().maxColorComponent() > brightest) {
                brightest = light->intensity() * light->color().maxColorComponent();
                sun = light;
            }
        } else if (light->range() > 0.0f) {
            // Ranks by distance to the edge of the light's reach, negative when the camera is
            // inside it. A light 20 away with range 15 scores 5 and beats one 10 away with range
            // 2, which scores 8.
            float d = Vector3::Distance(light->transform()->position(), eye) - light->range();
            points.push_back({d, light});
        }
    }
    if (sun != nullptr) {
        out.sunDirection = sun->transform()->forward().normalized();
        out.sunColor = sun->color() * sun->intensity();
        out.sunColor.a = 1.0f;
    } else {
        out.sunColor = Color(0, 0, 0, 1);
    }
    std::sort(points.begin(), points.end(),
              [](const Near& a, const Near& b) { return a.distance < b.distance; });
    // Lights beyond the limit are dropped, so moving the camera can change which ones are used.
    out.pointCount = std::min<int>(PassLighting::kMaxPointLights, static_cast<int>(points.size()));
    for (int i = 0; i < out.pointCount; ++i) {
        Light* l = points[static_cast<std::size_t>(i)].light;
        out.pointPosition[static_cast<std::size_t>(i)] = l->transform()->position();
        out.pointColor[static_cast<std::size_t>(i)] = l->color() * l->intensity();
        out.pointRange[static_cast<std::size_t>(i)] = l->range();
    }
}

// Copies the settings of both fog modes even when fog is off, so a reused pass keeps no old
// values; enabled and mode tell which ones count.
void GatherFog(PassFog& fog) {
    const RenderSettingsState& s = RenderSettings::State();
    fog.enabled = s.fog;
    fog.mode = s.fogMode;
    fog.color = s.fogColor;
    fog.density = s.fogDensity;
    fog.start = s.fogStartDistance;
    fog.end = s.fogEndDistance;
}

// One mesh with one material, before batching. The distance is to the centre of the bounds for
// transparent items, but to their nearest point for opaque ones.
struct MeshItem {
    const Mesh* mesh;
    const Material* material;
    Matrix4x4 matrix;
    float distance;
};

// Below this radius on screen (pixels) a mesh with a distant version draws that instead.
constexpr float kDistantBelowPixels = 8.0f;

// Expects both item lists empty, and the projection, viewport and position of the pass already
// set. Matrices of opaque items go into pass.instances first, those of transparent items after
// them.
void GatherMeshes(const Camera& camera, Renderer& renderer, const Frustum& frustum, CameraPass& pass,
                  std::vector<MeshItem>& opaque, std::vector<MeshItem>& transparent) {
    const Material* fallback = Renderer::DefaultMaterial();
    // A sphere of radius r at distance d in front of a perspective camera is r / d times this many pixels
    // in radius (an orthographic projection has no distance to divide by: its objects keep their mesh).
    bool perspective = pass.projection(3, 3) == 0.0f;
    // For a 60 degree vertical field of view and 1080 pixels of height this is 1.732 * 540, about
    // 935. A mesh of radius 1 then covers 9.4 pixels at distance 100 and keeps its full version;
    // at 120 it covers 7.8 and changes to the distant one.
    float pixelsAtUnitDistance = std::abs(pass.projection(1, 1)) * pass.viewport.height * 0.5f;
    for (MeshRenderer* r : renderer.meshRenderers()) {
        GameObject* go = r->gameObject();
        if (!InMask(camera.cullingMask(), go)) {
            continue;
        }
        auto* filter = go->GetComponent<MeshFilter>();
        const Mesh* mesh = filter != nullptr ? filter->sharedMesh() : nullptr;
        if (mesh == nullptr || mesh->triangles().empty()) {
            continue;
        }
        Bounds world = r->bounds();
        if (!frustum.Overlaps(world.center, world.extents)) {
            continue;
        }
        Matrix4x4 matrix = go->transform()->localToWorldMatrix();
        float distance = Vector3::Distance(world.center, pass.position);
        // Multiplying by the distance instead of dividing by it keeps this valid at distance 0,
        // where the full mesh stays. The swap comes before the items are made, so near and distant
        // copies land in separate batches.
        if (mesh->distantVersion() != nullptr && perspective &&
            world.extents.magnitude() * pixelsAtUnitDistance < kDistantBelowPixels * distance) {
            mesh = mesh->distantVersion();
        }
        std::vector<Material*> materials = r->sharedMaterials();
        // The null entry becomes the fallback material in the loop below, so a renderer without
        // materials is still drawn once.
        if (materials.empty()) {
            materials.push_back(nullptr);
        }
        // Opaque meshes sort on their nearest point, so that what covers the most is drawn first.
        float nearest = std::sqrt(world.SqrDistance(pass.position));
        // Each material adds an item for the whole mesh, so two materials mean two draws of it.
        for (Material* m : materials) {
            const Material* material = m != nullptr ? m : fallback;
            if (material->transparent()) {
                transparent.push_back({mesh, material, matrix, distance});
            } else {
                opaque.push_back({mesh, material, matrix, nearest});
            }
        }
    }

    // Opaque: queue order, then grouped so each mesh and material pair is one instanced draw, its copies
    // near to far.
    std::sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.material->renderQueue() != b.material->renderQueue()) {
            return a.material->renderQueue() < b.material->renderQueue();
        }
        // Ordering by instance ID rather than by pointer keeps the result independent of memory
        // addresses. The IDs must be unique, or items of different materials could interleave and
        // split the batches.
        if (a.material != b.material) {
            return a.material->GetInstanceID() < b.material->GetInstanceID();
        }
        if (a.mesh != b.mesh) {
            return a.mesh->GetInstanceID() < b.mesh->GetInstanceID();
        }
        return a.distance < b.distance;
    });
    for (const MeshItem& item : opaque) {
        // A new batch starts where the mesh or material changes: sorted items A, A, B give A first
        // 0, count 2 and B first 2, count 1. The first item of a run is its nearest copy, so its
        // distance stands for the batch.
        if (pass.opaque.empty() || pass.opaque.back().mesh != item.mesh ||
            pass.opaque.back().material != item.material) {
            pass.opaque.push_back({item.mesh, item.material,
                                   static_cast<std::uint32_t>(pass.instances.size()), 0, item.distance});
        }
        pass.instances.push_back(item.matrix);
        ++pass.opaque.back().instanceCount;
    }
    // The draws front to back by their nearest copy (hidden pixels then fail the depth test instead of
    // being shaded), then by material so equal distances share state.
    std::stable_sort(pass.opaque.begin(), pass.opaque.end(), [](const MeshBatch& a, const MeshBatch& b) {
        // Only batch records move here; the matrices stay in place, and each batch still finds its
        // own through firstInstance.
        if (a.material->renderQueue() != b.material->renderQueue()) {
            return a.material->renderQueue() < b.material->renderQueue();
        }
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.material->GetInstanceID() < b.material->GetInstanceID();
    });
    // Transparent: queue order, then far to near, one at a time so blending layers correctly.
    std::stable_sort(transparent.begin(), transparent.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.material->renderQueue() != b.material->renderQueue()) {
            return a.material->renderQueue() < b.material->renderQueue();
        }
        // The stable sort keeps equal distances in gathering order, so several transparent
        // materials on one renderer layer in their listed order if their queues match.
        return a.distance > b.distance;
    });
    for (const MeshItem& item : transparent) {
        pass.transparent.push_back(
            {item.mesh, item.material, static_cast<std::uint32_t>(pass.instances.size()), 1, item.distance});
        pass.instances.push_back(item.matrix);
    }
}

// Appends a quad of four world corners (bottom-left, top-left, top-right, bottom-right).
void AddQuad(CameraPass& pass, const std::array<Vector3, 4>& corners, const std::array<Color, 4>& colors,
             const std::array<Vector2, 4>& uvs) {
    // Must be read before the corners are added, as indices count from the start of the shared
    // vertex list. With 8 vertices present, the quad's triangles are 8, 9, 10 and 8, 10, 11.
    auto base = static_cast<std::uint32_t>(pass.dynamicVertices.size());
    for (std::size_t i = 0; i < 4; ++i) {
        pass.dynamicVertices.push_back({corners[i], uvs[i], colors[i]});
    }
    pass.dynamicIndices.insert(pass.dynamicIndices.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A range of pass.dynamicIndices waiting to be sorted, so that ordering moves these small records
// and not the geometry.
struct DynamicItem {
    float distance;
    const Material* material;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
};

// Adds one item per particle system; the particles inside it keep the system's own order.
void GatherParticles(const Camera& camera, Renderer& renderer, CameraPass& pass,
                     std::vector<DynamicItem>& items) {
    const std::array<Vector2, 4> uvs = {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    for (ParticleSystem* system : renderer.particleSystems()) {
        if (system->particleCount() == 0 || !InMask(camera.cullingMask(), system->gameObject())) {
            continue;
        }
        const Material* material = system->sharedMaterial() != nullptr ? system->sharedMaterial()
                                                                       : renderer.defaultParticleMaterial();
        bool local = system->simulationSpace() == ParticleSystemSimulationSpace::Local;
        Matrix4x4 toWorld = system->transform()->localToWorldMatrix();
        auto first = static_cast<std::uint32_t>(pass.dynamicIndices.size());
        for (const Particle& p : system->particles()) {
            Vector3 centre = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
            // Only the centre goes through the system's transform. The size is taken in world
            // units along the camera's axes, so a size of 2 reaches 1 to each side whatever the
            // system's scale.
            Vector3 r = pass.right * (p.size * 0.5f);
            Vector3 u = pass.up * (p.size * 0.5f);
            AddQuad(pass, {centre - r - u, centre - r + u, centre + r + u, centre + r - u},
                    {p.color, p.color, p.color, p.color}, uvs);
        }
        items.push_back({Vector3::Distance(system->transform()->position(), pass.position), material, first,
                         static_cast<std::uint32_t>(pass.dynamicIndices.size()) - first});
    }
}

// Builds each line as a ribbon of quads turned towards the camera. Fewer than two points form no
// segment, so such lines are skipped.
void GatherLines(const Camera& camera, Renderer& renderer, CameraPass& pass,
                 std::vector<DynamicItem>& items) {
    for (LineRenderer* line : renderer.lineRenderers()) {
        if (line->positionCount() < 2 || !InMask(camera.cullingMask(), line->gameObject())) {
            continue;
        }
        const Material* material =
            line->sharedMaterial() != nullptr ? line->sharedMaterial() : renderer.defaultLineMaterial();
        std::vector<Vector3> points = line->WorldPositions();
        // Width and colour follow the distance along the line.
        std::vector<float> along(points.size(), 0.0f);
        // Segments of length 3 and 4 give 0, 3, 7, so the middle point lies at 3/7 of the way, not
        // at half.
        for (std::size_t i = 1; i < points.size(); ++i) {
            along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
        }
        // When all points coincide the length is 0; dividing by 1 instead makes every fraction 0
        // rather than NaN.
        float total = along.back() > 0.0f ? along.back() : 1.0f;
        auto first = static_cast<std::uint32_t>(pass.dynamicIndices.size());
        auto sideAt = [&](std::size_t i) {
            // The direction runs from the previous point to the next, clamped at the ends. Both
            // quads meeting at a point therefore get the same side vector and join without a gap.
            Vector3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
            Vector3 toEye = pass.position - points[i];
            Vector3 side = Vector3::Cross(tangent, toEye);
            // The cross product vanishes when the line points straight at the camera or the
            // neighbouring points coincide, leaving no direction to normalize.
            if (side.sqrMagnitude() < 1e-12f) {
                side = pass.right;
            }
            float t = along[i] / total;
            float width = line->startWidth() + (line->endWidth() - line->startWidth()) * t;
            return side.normalized() * (width * 0.5f);
        };
        auto colorAt = [&](std::size_t i) {
            return Color::Lerp(line->startColor(), line->endColor(), along[i] / total);
        };
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            Vector3 s0 = sideAt(i);
            Vector3 s1 = sideAt(i + 1);
            Color c0 = colorAt(i);
            Color c1 = colorAt(i + 1);
            float v0 = along[i] / total;
            float v1 = along[i + 1] / total;
            // The first texture coordinate runs along the whole line from 0 to 1, the second
            // across its width.
            AddQuad(pass, {points[i] - s0, points[i + 1] - s1, points[i + 1] + s1, points[i] + s0},
                    {c0, c1, c1, c0}, {Vector2(v0, 0), Vector2(v1, 0), Vector2(v1, 1), Vector2(v0, 1)});
        }
        // The middle is taken by index, not by length: of two points it is the second.
        Vector3 middle = points[points.size() / 2];
        items.push_back({Vector3::Distance(middle, pass.position), material, first,
                         static_cast<std::uint32_t>(pass.dynamicIndices.size()) - first});
    }
}

} // namespace

void CameraPassBuilder::Build(const Camera& camera, Renderer& renderer, CameraPass& pass) {
    pass.ClearLists();
    Transform* t = camera.transform();
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    // The view matrix applies first, then the projection; the reverse order would break the
    // frustum planes taken from this product.
    pass.viewProjection = pass.projection * pass.view;
    pass.position = t->position();
    pass.right = t->right();
    pass.up = t->up();
    pass.viewport = camera.pixelRect();
    pass.target = camera.targetTexture();
    pass.clearFlags = camera.clearFlags();
    pass.background = camera.backgroundColor();
    pass.colorFilter = camera.colorFilter();
    Material* sky = RenderSettings::skybox();
    // A material with another kind of shader is not accepted as a sky, and the pass then has none.
    pass.skybox = (sky != nullptr && sky->shader() == ShaderKind::Skybox) ? sky : nullptr;
    GatherLighting(camera, renderer, pass.lighting);
    GatherFog(pass.fog);

    Frustum frustum(pass.viewProjection);
    std::vector<MeshItem> opaque;
    std::vector<MeshItem> transparent;
    GatherMeshes(camera, renderer, frustum, pass, opaque, transparent);

    std::vector<DynamicItem> items;
    GatherParticles(camera, renderer, pass, items);
    GatherLines(camera, renderer, pass, items);
    // Particles and lines sort together, far to near, by distance alone; the material's render
    // queue plays no part. At equal distances particles stay before lines.
    std::stable_sort(items.begin(), items.end(),
                     [](const DynamicItem& a, const DynamicItem& b) { return a.distance > b.distance; });
    for (const DynamicItem& item : items) {
        const Texture2D* texture = item.material->mainTexture();
        pass.dynamicDraws.push_back({item.material, texture, item.firstIndex, item.indexCount});
    }
}

} // namespace engine
