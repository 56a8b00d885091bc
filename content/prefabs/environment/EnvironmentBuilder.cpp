/*
 * Turns an environment design into a tree of game objects. A single terrain shape, made from the
 * design, answers the height questions of both the ground mesh and the prop placement, so props
 * stand on the ground that was built. Water is added only when the design has a river, and the
 * same river figures keep the props out of it. Placement draws from one seeded generator that runs
 * through the batches in order, so a design gives the same layout again, and a change to one batch
 * can move the props of the batches after it.
 */
#include "content/prefabs/environment/EnvironmentBuilder.h"

#include "content/prefabs/CreatureLayers.h"
#include "content/prefabs/environment/EnvironmentSun.h"
#include "content/prefabs/environment/PlacementRandom.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/HeightField.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hunt::content::prefabs {
namespace {

using engine::Vector3;

// Where placed props of one batch stand, to keep them apart.
struct Spot {
    float x;
    float z;
};

// Compares squared distances, which spares the square root. With a spacing of 4, a spot 3 by 2
// away gives 13 < 16 and is refused, while one exactly 4 away is accepted. An empty list accepts
// any spot.
bool FarEnough(const std::vector<Spot>& taken, float x, float z, float spacing) {
    return std::none_of(taken.begin(), taken.end(), [&](const Spot& s) {
        float dx = s.x - x;
        float dz = s.z - z;
        return dx * dx + dz * dz < spacing * spacing;
    });
}

engine::Material* LoadMaterial(const char* name) {
    return engine::Resources::Load<engine::Material>(name);
}

} // namespace

engine::GameObject* EnvironmentBuilder::Build(const EnvironmentDesign& design) {
    engine::GameObject* root = engine::GameObject::Create(design.name);
    TerrainShape shape(design.terrain);
    BuildTerrain(design, shape, root->transform());
    if (design.terrain.river.present) {
        BuildWater(design, root->transform());
    }
    BuildSun(design.sun, root->transform());
    Scatter(design, shape, root->transform());
    return root;
}

void EnvironmentBuilder::BuildTerrain(const EnvironmentDesign& design, const TerrainShape& shape,
                                      engine::Transform* root) {
    const TerrainDesign& terrain = design.terrain;
    // At least two samples a side, because the grid step below divides by samples - 1.
    const int samples = std::max(2, terrain.resolution);
    const float half = terrain.size * 0.5f;
    // Heights in map coordinates first; the terrain object sits at the lowest one, so that the
    // collider's samples are the 0..1 fractions of the height range it expects.
    std::vector<float> heights(static_cast<std::size_t>(samples * samples));
    std::vector<engine::Color> tints(heights.size());
    for (int row = 0; row < samples; ++row) {
        for (int column = 0; column < samples; ++column) {
            // The first sample falls on one edge and the last on the opposite one: a size of 400
            // with 5 samples gives -200, -100, 0, 100 and 200.
            float x = -half + terrain.size * static_cast<float>(column) / static_cast<float>(samples - 1);
            float z = -half + terrain.size * static_cast<float>(row) / static_cast<float>(samples - 1);
            // Row by row, with x running fastest. Heights and tints share this index, so each
            // colour lands on its own vertex.
            auto i = static_cast<std::size_t>(row * samples + column);
            heights[i] = shape.Height(x, z);
            tints[i] = shape.Tint(x, z);
        }
    }
    auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
    const float base = *lowest;
    // The floor of 0.01 keeps level ground from dividing by zero; its fractions then all come out
    // as 0.
    const float range = std::max(0.01f, *highest - base);

    engine::HeightField field;
    field.columns = samples;
    field.rows = samples;
    field.size = {terrain.size, range, terrain.size};
    std::vector<float> fractions(heights.size());
    // Heights from -2 to 8 give a base of -2 and a range of 10, so a height of 3 becomes 0.5. The
    // object's position adds the base back.
    std::transform(heights.begin(), heights.end(), fractions.begin(),
                   [&](float h) { return (h - base) / range; });
    field.heights = fractions;

    engine::GameObject* go = engine::GameObject::Create("Terrain", root);
    go->SetTag("Ground");
    go->SetLayer(CreatureLayers::Ground);
    // The field starts at its corner, so half a size back on x and z centres it on the root.
    go->transform()->SetLocalPosition({-half, base, -half});
    auto mesh = field.CreateMesh();
    mesh->SetColors(std::move(tints));
    go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>(LoadMaterial(design.groundMaterial));
    go->AddComponent<engine::TerrainCollider>(samples, field.size, std::move(fractions));
}

void EnvironmentBuilder::BuildWater(const EnvironmentDesign& design, engine::Transform* root) {
    const RiverDesign& river = design.terrain.river;
    // One surface over the band the river winds through; the banks hide it wherever the ground is
    // above the water.
    float width = 2.0f * (river.meander + river.halfWidth + river.bank);
    // The plane is scaled to the band's width and the map's length: a meander of 18, a half width
    // of 5 and a bank of 6 make 58 across, a scale of 5.8.
    engine::GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Plane, "Water");
    go->transform()->SetParent(root, false);
    go->SetTag("Water");
    go->SetLayer(engine::LayerMask::NameToLayer("Water"));
    go->transform()->SetLocalPosition({river.x, river.waterLevel, 0.0f});
    // The plane primitive is 10 across.
    go->transform()->SetLocalScale({width / 10.0f, 1.0f, design.terrain.size / 10.0f});
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(LoadMaterial(design.waterMaterial));
    // Sized in the plane's own units, so the scale above stretches it along with the surface. Its
    // centre lies 0.1 down and it is 0.2 thick, which puts the top face level with the water.
    auto* surface =
        go->AddComponent<engine::BoxCollider>(Vector3(10.0f, 0.2f, 10.0f), Vector3(0.0f, -0.1f, 0.0f));
    surface->SetIsTrigger(true);
}

void EnvironmentBuilder::BuildSun(const SunDesign& sun, engine::Transform* root) {
    engine::GameObject* go = engine::GameObject::Create("Sun", root);
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(sun.elevation, sun.azimuth, 0.0f));
    auto* light = go->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Directional);
    light->SetColor(sun.dayColor);
    light->SetIntensity(sun.dayIntensity);
    // The light starts with its day look; this component holds both looks.
    auto* daytime = go->AddComponent<EnvironmentSun>();
    daytime->dayColor = sun.dayColor;
    daytime->dayIntensity = sun.dayIntensity;
    daytime->nightColor = sun.nightColor;
    daytime->nightIntensity = sun.nightIntensity;
}

void EnvironmentBuilder::Scatter(const EnvironmentDesign& design, const TerrainShape& shape,
                                 engine::Transform* root) {
    engine::Transform* trees = engine::GameObject::Create("Trees", root)->transform();
    engine::Transform* rocks = engine::GameObject::Create("Rocks", root)->transform();
    engine::Transform* plants = engine::GameObject::Create("Plants", root)->transform();
    PlacementRandom random(design.layoutSeed);
    const RiverDesign& river = design.terrain.river;
    for (const ScatterDesign& batch : design.scatter) {
        engine::Transform* group = EnvironmentProps::IsTree(batch.kind) ? trees
                                   : batch.kind == PropKind::Rock       ? rocks
                                                                        : plants;
        // Starts empty for each batch, so spacing holds within a batch and props of different
        // batches may overlap. Its size also counts the props placed. Eight tries per prop is the
        // limit: 50 props get at most 400 tries, and a crowded ring can end with fewer than asked.
        std::vector<Spot> taken;
        // A few tries per prop: spots in the water, too close to another or too high are skipped.
        for (int attempt = 0; attempt < batch.count * 8 && static_cast<int>(taken.size()) < batch.count;
             ++attempt) {
            float angle = random.Range(0.0f, 6.2831853f);
            // Area-uniform over the ring.
            float r0 = batch.minRadius * batch.minRadius;
            float r1 = batch.maxRadius * batch.maxRadius;
            // Area grows with the square of the radius, so the square is what is drawn evenly.
            // Between 30 and 50 the middle draw is 1700, a radius of about 41.2 instead of 40;
            // drawing the radius itself would crowd the inner edge.
            float radius = std::sqrt(random.Range(r0, r1));
            float x = radius * std::cos(angle);
            float z = radius * std::sin(angle);
            float yaw = random.Range(0.0f, 360.0f);
            // Yaw and scale are drawn before the spot is judged, so a refused try makes the same
            // draws as an accepted one.
            float scale = random.Range(batch.minScale, batch.maxScale);
            float height = shape.Height(x, z);
            // Two units beyond the bank are kept clear as well: a half width of 5 and a bank of 6
            // refuse spots up to 13 from the river. Without a river the distance is not asked for.
            bool dry = !river.present || shape.RiverDistance(x, z) > river.halfWidth + river.bank + 2.0f;
            if (!dry || height > batch.maxHeight || !FarEnough(taken, x, z, batch.spacing)) {
                continue;
            }
            taken.push_back({x, z});
            // Sunk a little, so that nothing floats on a slope.
            EnvironmentProps::Build(batch.kind, group, {x, height - 0.15f * scale, z}, yaw, scale);
        }
    }
}

} // namespace hunt::content::prefabs
