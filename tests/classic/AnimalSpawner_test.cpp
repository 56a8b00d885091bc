/*
 * Checks that animals are placed on the waypoints of a route, one to a point, and that requests
 * stop when the points run out. The fixture registers a prefab carrying a RouteProbe, lays out
 * five waypoints and runs a frame before a test begins. The probe keeps the index the spawner
 * sends it, which lets a test compare each animal's position with the point it was given.
 */
#include "ai/WaypointGroup.h"
#include "classic/AnimalSpawner.h"
#include "classic/LevelManager.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/framework/FrameworkFixture.h"

#include <set>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// Remembers the waypoint index its spawner tells it.
class RouteProbe : public engine::Behaviour {
public:
    // The handler is found by this string, so it must match the message name the spawner sends.
    RouteProbe() { RegisterMessage("SetCurrWayPointIndex", &RouteProbe::SetCurrWayPointIndex); }
    void SetCurrWayPointIndex(int n) { index = n; }
    // -1 means no index has arrived.
    int index = -1;
};

class AnimalSpawnerTest : public hunt::test::FrameworkFixture {
protected:
    AnimalSpawnerTest() {
        engine::Prefabs::Register("Test_Spawned", [] {
            GameObject* go = GameObject::Create("Spawned");
            go->AddComponent<RouteProbe>();
            return go;
        });
        GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        GameObject* group = GameObject::Create("Waypoints");
        group->AddComponent<WaypointGroup>();
        // The points stand at x = 0, 10, 20, 30 and 40, all at height 1.
        for (int i = 0; i < 5; ++i) {
            GameObject::Create("Waypoint", group->transform())
                ->transform()
                ->SetPosition(Vector3{10.0f * static_cast<float>(i), 1.0f, 0.0f});
        }
        spawner_ = GameObject::Create("Spawner")->AddComponent<classic::AnimalSpawner>();
        Frames(1);
    }

    static std::vector<RouteProbe*> Spawned() { return engine::FindObjectsOfType<RouteProbe>(); }

    classic::AnimalSpawner* spawner_ = nullptr;
};

TEST_F(AnimalSpawnerTest, FiveWaypointsTakeFourAnimalsEachOnItsOwnPointTwoAbove) {
    spawner_->SpawnAnimal(engine::Prefab("Test_Spawned"), 4);
    std::vector<RouteProbe*> spawned = Spawned();
    ASSERT_EQ(spawned.size(), 4u);
    std::set<int> indexes;
    for (RouteProbe* probe : spawned) {
        indexes.insert(probe->index);
        // The animal told index 2 must stand at (20, 3, 0): the waypoint's height 1 plus 2.
        EXPECT_EQ(probe->transform()->position(),
                  (Vector3{10.0f * static_cast<float>(probe->index), 3.0f, 0.0f}));
    }
    // Index 4, the fifth point, is not handed out, which is why five points take four animals.
    EXPECT_EQ(indexes, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(LevelManager::deers, 4);

    // Cleared so that the message checked below can only come from the calls after the points ran
    // out.
    log_.Clear();
    spawner_->SpawnAnimal(engine::Prefab("Test_Spawned"), 1);
    EXPECT_EQ(Spawned().size(), 4u);
    EXPECT_EQ(LevelManager::deers, 4);
    EXPECT_EQ(spawner_->GetSpawnPoint(), -1);
    EXPECT_TRUE(log_.Contains("no free spawn point"));
}

TEST_F(AnimalSpawnerTest, ARequestForMoreThanIsFreeStopsAtTheLastFreePoint) {
    spawner_->SpawnAnimal(engine::Prefab("Test_Spawned"), 7);
    EXPECT_EQ(Spawned().size(), 4u);
    EXPECT_EQ(spawner_->spawnlist.size(), 4u);
}

TEST_F(AnimalSpawnerTest, NoGroupMeansNoSpawn) {
    spawner_->waypointGroup = nullptr;
    spawner_->SpawnAnimal(engine::Prefab("Test_Spawned"), 2);
    EXPECT_TRUE(Spawned().empty());
}

} // namespace
