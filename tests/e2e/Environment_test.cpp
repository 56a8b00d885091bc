/*
 * Builds the forest, savanna and mountain environments from their prefabs and probes them with
 * rays and component queries. Build instantiates one and syncs physics, GroundBelow and Children
 * then supply the ground heights and props that the tests measure. Each map is destroyed before
 * the next is built, because two environments at the same origin would answer each other's rays.
 */
#include "content/Content.h"
#include "content/prefabs/environment/EnvironmentPrefabs.h"
#include "content/prefabs/environment/EnvironmentSun.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct MapCase {
    // Name of the prefab to instantiate, also used as the trace label when a check fails.
    const char* prefab;
    // Whether the prefab must have a "Water" child. The river test checks both answers, so a river
    // on a map marked false fails too.
    bool river;
};

const MapCase kMaps[] = {{"Env_Forest", true}, {"Env_Savanna", true}, {"Env_Mountain", false}};

class Environment : public hunt::test::EngineFixture {
protected:
    void SetUp() override { hunt::content::RegisterAll(); }

    // Returns an environment ready for ray casts; the caller has to destroy it. The sync comes
    // after the frame so that colliders stand where their transforms are before the first ray.
    GameObject* Build(const char* prefab) {
        GameObject* env = Object::Instantiate(Prefab(prefab));
        Frames(1);
        Physics::SyncTransforms();
        return env;
    }
    // The ground straight below (x, z), cast from high above onto the ground layer only.
    static bool GroundBelow(float x, float z, RaycastHit& hit) {
        // Reaches from y = 300 down to y = -300. The mask keeps trees and water on other layers
        // from answering, and `hit` is meaningful only when this returns true.
        return Physics::Raycast({x, 300.0f, z}, Vector3::down, hit, 600.0f, LayerMask::GetMask("Ground"));
    }
    // Lists the direct children of a named group. A group that does not exist gives an empty list,
    // so a loop over it checks nothing and does not crash.
    static std::vector<GameObject*> Children(GameObject* env, const char* group) {
        std::vector<GameObject*> out;
        Transform* t = env->transform()->Find(group);
        for (int i = 0; t != nullptr && i < t->childCount(); ++i) {
            out.push_back(t->GetChild(i)->gameObject());
        }
        return out;
    }
};

} // namespace

TEST_F(Environment, LayersAreTheOnesTheCreaturesUse) {
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Animal"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
}

TEST_F(Environment, ClearingIsFlatWalkableGroundAtHeightZero) {
    for (const MapCase& map : kMaps) {
        SCOPED_TRACE(map.prefab);
        GameObject* env = Build(map.prefab);
        // Four rings of twelve rays, 30 degrees apart, 48 rays a map. For radius 16 and i = 3 the
        // angle is 90 degrees and the ray falls at about (0, 16). Radius 0 repeats the centre.
        for (float radius : {0.0f, 8.0f, 16.0f, 25.0f}) {
            for (int i = 0; i < 12; ++i) {
                float angle = static_cast<float>(i) * 30.0f * Mathf::Deg2Rad;
                float x = radius * std::cos(angle);
                float z = radius * std::sin(angle);
                RaycastHit hit;
                ASSERT_TRUE(GroundBelow(x, z, hit)) << "no ground at " << x << ", " << z;
                EXPECT_TRUE(hit.collider->gameObject()->CompareTag("Ground"));
                EXPECT_NEAR(hit.point.y, 0.0f, 0.05f) << x << ", " << z;
                EXPECT_LT(Vector3::Angle(hit.normal, Vector3::up), 20.0f) << x << ", " << z;
            }
        }
        // Nothing stands in the clearing.
        for (const char* group : {"Trees", "Rocks", "Plants"}) {
            for (GameObject* prop : Children(env, group)) {
                Vector3 p = prop->transform()->position();
                // Distance in the ground plane from the prop's own position, ignoring height. A
                // tree at (15, 20) is exactly 25 away and fails, since the outermost ring above
                // lies at 25 too.
                EXPECT_GT(std::sqrt(p.x * p.x + p.z * p.z), 25.0f) << prop->name() << " in the clearing";
            }
        }
        Object::DestroyImmediate(env);
    }
}

TEST_F(Environment, TheGroundColliderMatchesTheDrawnGround) {
    for (const MapCase& map : kMaps) {
        SCOPED_TRACE(map.prefab);
        GameObject* env = Build(map.prefab);
        GameObject* terrain = env->transform()->Find("Terrain")->gameObject();
        EXPECT_EQ(terrain->layer(), 8);
        const Mesh* mesh = terrain->GetComponent<MeshFilter>()->sharedMesh();
        const auto* ground = terrain->GetComponent<TerrainCollider>();
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(mesh, nullptr);
        // Start values beyond any real height, so the first sampled vertex replaces both.
        float highest = -1e9f;
        float lowest = 1e9f;
        // Every 13th vertex of the drawn ground: the collider meets a falling ray at the same height.
        const auto& vertices = mesh->vertices();
        for (std::size_t i = 0; i < vertices.size(); i += 13) {
            Vector3 world = terrain->transform()->TransformPoint(vertices[i]);
            if (std::fabs(world.x) > 199.0f || std::fabs(world.z) > 199.0f) {
                continue; // the edge, where a ray may slip past the last cell
            }
            RaycastHit hit;
            // Asks this collider alone instead of the whole physics scene, so a tree or the water
            // above the vertex cannot take the hit.
            ASSERT_TRUE(ground->Raycast(Ray({world.x, 300.0f, world.z}, Vector3::down), hit, 600.0f))
                << world.x << ", " << world.z;
            EXPECT_NEAR(hit.point.y, world.y, 0.05f) << world.x << ", " << world.z;
            highest = std::max(highest, world.y);
            lowest = std::min(lowest, world.y);
        }
        // Also fails when no vertex was sampled, because the start values then leave a negative
        // difference.
        EXPECT_GT(highest - lowest, 10.0f) << "hills and a rim around the clearing";
        Object::DestroyImmediate(env);
    }
}

TEST_F(Environment, TreesStopShotsAndShowWood) {
    for (const MapCase& map : kMaps) {
        SCOPED_TRACE(map.prefab);
        GameObject* env = Build(map.prefab);
        std::vector<GameObject*> trees = Children(env, "Trees");
        EXPECT_GE(trees.size(), 20u);
        for (GameObject* tree : trees) {
            Vector3 base = tree->transform()->position();
            // A shot across the trunk at chest height from a few steps away.
            Vector3 from = base + Vector3(3.0f, 1.3f, 0.0f);
            RaycastHit hit;
            // The ray starts 3 units along +x and runs 10 units towards -x, so it passes the trunk
            // and ends 7 beyond it. The hit must be this very tree, which means no other collider
            // may stand within those few steps.
            ASSERT_TRUE(Physics::Raycast(from, Vector3::left, hit, 10.0f))
                << tree->name() << " at " << base.x << ", " << base.z;
            EXPECT_EQ(hit.collider->gameObject(), tree);
            EXPECT_TRUE(hit.collider->gameObject()->CompareTag("Wood"));
        }
        for (GameObject* rock : Children(env, "Rocks")) {
            RaycastHit hit;
            Vector3 top = rock->transform()->position() + Vector3(0, 20, 0);
            // Falls from 20 above the rock's position to 20 below it with no layer mask, so the
            // first collider met decides the tag.
            ASSERT_TRUE(Physics::Raycast(top, Vector3::down, hit, 40.0f));
            EXPECT_TRUE(hit.collider->gameObject()->CompareTag("Ground")) << "rocks show the ground effect";
        }
        Object::DestroyImmediate(env);
    }
}

TEST_F(Environment, RiversAreWaterTriggersBelowTheBanks) {
    for (const MapCase& map : kMaps) {
        SCOPED_TRACE(map.prefab);
        GameObject* env = Build(map.prefab);
        Transform* water = env->transform()->Find("Water");
        // Compares presence with the table in both directions. Past this line a null `water` means
        // a map that is meant to be dry, which is cleaned up and skipped.
        ASSERT_EQ(water != nullptr, map.river);
        if (water == nullptr) {
            Object::DestroyImmediate(env);
            continue;
        }
        EXPECT_EQ(water->gameObject()->layer(), LayerMask::NameToLayer("Water"));
        // Across the middle of the map, every cut through the band finds the water surface as the first
        // thing a falling shot meets.
        int wet = 0;
        int rows = 0;
        // Eleven rows from z = -100 to 100. Each is scanned from 40 left to 40 right of the
        // water's x in steps of 2, at most 41 rays, so the river may wind within that band.
        for (float z = -100.0f; z <= 100.0f; z += 20.0f) {
            ++rows;
            for (float dx = -40.0f; dx <= 40.0f; dx += 2.0f) {
                RaycastHit hit;
                Vector3 from(water->position().x + dx, 100.0f, z);
                // No layer mask here: water has to be the first thing hit. Where something else
                // covers it, the scan moves on to the next column.
                if (Physics::Raycast(from, Vector3::down, hit, 200.0f) &&
                    hit.collider->gameObject()->CompareTag("Water")) {
                    EXPECT_TRUE(hit.collider->isTrigger()) << "feet wade through, shots splash";
                    RaycastHit bed;
                    // A second ray at the same spot, limited to the ground layer, passes through
                    // the water and finds the bed.
                    ASSERT_TRUE(GroundBelow(from.x, from.z, bed));
                    EXPECT_LT(bed.point.y, hit.point.y) << "the bed lies under the surface";
                    ++wet;
                    // One wet column is enough for a row. Without the break `wet` would count
                    // columns and could not be compared with `rows`.
                    break;
                }
            }
        }
        EXPECT_EQ(wet, rows) << "the river runs through the map";
        Object::DestroyImmediate(env);
    }
}

TEST_F(Environment, StaysWithinTheDrawBudgetWithSharedMaterials) {
    for (const MapCase& map : kMaps) {
        SCOPED_TRACE(map.prefab);
        GameObject* env = Build(map.prefab);
        std::vector<MeshRenderer*> renderers = env->GetComponentsInChildren<MeshRenderer>();
        // The lower bound catches an environment that came out nearly empty, which would meet the
        // upper limits without effort.
        EXPECT_GT(renderers.size(), 100u);
        EXPECT_LE(renderers.size(), 350u);
        std::set<Material*> materials;
        for (MeshRenderer* r : renderers) {
            ASSERT_NE(r->sharedMaterial(), nullptr);
            // The set keeps distinct pointers: 300 renderers sharing 8 materials count as 8, while
            // a material copied per renderer would break the limit.
            materials.insert(r->sharedMaterial());
        }
        EXPECT_LE(materials.size(), 10u);
        Object::DestroyImmediate(env);
    }
}

TEST_F(Environment, TheSameLayoutEveryTime) {
    // Copies the positions out before destroying the environment, so the second build starts from
    // an empty scene. Groups are visited in a fixed order because the two lists are compared index
    // by index.
    auto layout = [this] {
        GameObject* env = Build("Env_Forest");
        std::vector<Vector3> spots;
        for (const char* group : {"Trees", "Rocks", "Plants"}) {
            for (GameObject* prop : Children(env, group)) {
                spots.push_back(prop->transform()->position());
            }
        }
        Object::DestroyImmediate(env);
        return spots;
    };
    std::vector<Vector3> first = layout();
    std::vector<Vector3> second = layout();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]);
    }
}

TEST_F(Environment, TheSunDimsToMoonlightOnNightMaps) {
    auto* mainManager = KorvelScripts::SO_MainManager::Instance();
    ASSERT_NE(mainManager, nullptr);
    KorvelScripts::SO_Levels* set = mainManager->SelectedSoLevels.get();
    ASSERT_NE(set, nullptr);
    for (auto time : {KorvelScripts::EnumDayTimes::Day, KorvelScripts::EnumDayTimes::Night}) {
        KorvelScripts::SO_Level* chosen = nullptr;
        for (const auto& level : set->SoLevels) {
            // Empty slots and levels without map settings are passed over; the first level with
            // the wanted time of day is taken.
            if (level && level->SoMapSettings && level->SoMapSettings->DayTime == time) {
                chosen = level.get();
                break;
            }
        }
        ASSERT_NE(chosen, nullptr);
        // Selected before Build, so the environment comes to life with the chosen level already in
        // place.
        set->SoLevel = chosen;
        GameObject* env = Build(chosen->SoMapSettings->Environment.name().c_str());
        Light* sun = env->transform()->Find("Sun")->gameObject()->GetComponent<Light>();
        ASSERT_NE(sun, nullptr);
        EXPECT_EQ(sun->type(), LightType::Directional);
        if (time == KorvelScripts::EnumDayTimes::Night) {
            EXPECT_LT(sun->intensity(), 0.5f);
            EXPECT_GT(sun->color().b, sun->color().r) << "cold moonlight";
        } else {
            EXPECT_GE(sun->intensity(), 0.6f);
        }
        Object::DestroyImmediate(env);
    }
}
