/*
 * Checks the ways creatures enter a scene, by a spawner or by replacement of a dead one, and how a
 * manager freezes those it lists. Most results are read as the number of AICharacter objects found
 * in the scene, so an active template counts as well and has to be allowed for. Time is advanced
 * between counts to separate a creature that is due from one that comes early or twice.
 */
#include "ai/AICharacter.h"
#include "ai/AICharactersManager.h"
#include "ai/AnimalSpawner.h"
#include "ai/GenerateNewAnimal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/ai/CreatureField.h"

#include <vector>

namespace hunt::test {
namespace {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Vector3;

class CreatureSpawning : public CreatureField {
protected:
    // Creatures in the scene.
    static int Count() { return static_cast<int>(engine::FindObjectsOfType<AICharacter>().size()); }
    // Equal ends of the delay range make each wait exactly one second, so the counts can be
    // predicted. The spawner stands at (5, 0, 5), away from the templates at (-20, 0, -20), which
    // lets a position tell a copy from its template.
    static AnimalSpawner* Spawner(GameObject* pattern, bool multiple, int quantity) {
        GameObject* go = GameObject::Create("Spawner");
        go->transform()->SetPosition({5, 0, 5});
        auto* spawner = go->AddComponent<AnimalSpawner>();
        spawner->goToSpawn = pattern;
        spawner->useMultipleSpawning = multiple;
        spawner->spawnQuantity = quantity;
        spawner->spawnDelayDuration = {1.0f, 1.0f};
        return spawner;
    }
};

TEST_F(CreatureSpawning, ASingleSpawnerMakesOneCreatureAtItsPlace) {
    GameObject* pattern = Spawn("Deer", {-20, 0, -20})->gameObject();
    // The quantity of 2 has no effect without multiple spawning.
    AnimalSpawner* spawner = Spawner(pattern, false, 2);
    Frames(2);
    // One is the active template and the other is the single copy.
    EXPECT_EQ(Count(), 2);
    ASSERT_TRUE(spawner->aiCharacter);
    EXPECT_LT(Flat(spawner->aiCharacter->transform()->position(), {5, 0, 5}), 0.01f);
}

TEST_F(CreatureSpawning, AMultipleSpawnerMakesItsQuantityOnePerDelay) {
    struct Case {
        int quantity;
        std::vector<int> counts; // new creatures after 0.5, 1.5, 2.5 and 4.5 s
    };
    for (const Case& c : {Case{3, {0, 1, 2, 3}}, Case{0, {0, 0, 0, 0}}}) {
        GameObject* pattern = Spawn("Deer", {-20, 0, -20})->gameObject();
        // Counted after the template exists, so only later arrivals show up. Creatures from the
        // previous case are included here too, and its spawner would spoil the zero row if it were
        // still producing.
        int before = Count();
        Spawner(pattern, true, c.quantity);
        std::vector<int> counts;
        // The waits add up to 0.5, 1.5, 2.5 and 4.5 seconds. Creatures arrive at about 1, 2 and 3
        // seconds, so the first also waits its delay, and the last reading is late enough to show
        // a fourth at 4 seconds.
        for (float wait : {0.5f, 1.0f, 1.0f, 2.0f}) {
            Seconds(wait);
            counts.push_back(Count() - before);
        }
        EXPECT_EQ(counts, c.counts) << c.quantity;
    }
}

TEST_F(CreatureSpawning, ASpawnerWithoutATemplateMakesNothing) {
    // A null template must leave the scene empty and let the frames run through.
    Spawner(nullptr, false, 1);
    Frames(2);
    EXPECT_TRUE(engine::FindObjectsOfType<AICharacter>().empty());
}

TEST_F(CreatureSpawning, AGeneratorReplacesItsDeadCreatureOnceHalfASecondLater) {
    GameObject* pattern = Spawn("Deer", {-20, 0, -20})->gameObject();
    // An inactive template is not found by Count, yet the replacement made from it is, so the copy
    // ends up active.
    pattern->SetActive(false);
    AICharacter* deer = Spawn("Deer", {0, 0, 0});
    auto* generator = deer->gameObject()->AddComponent<GenerateNewAnimal>();
    generator->NewAnimal = pattern;
    generator->Pos = GameObject::Create("Place")->transform();
    generator->Pos->SetPosition({3, 0, 3});
    deer->FncApplyDamage(10000.0f, nullptr);
    Seconds(0.4f);
    // The one counted is the dead deer, which stays in the scene.
    EXPECT_EQ(Count(), 1);
    // Readings at 0.4 and 0.7 seconds enclose the half second; the later one at 2.7 would show a
    // repeat.
    Seconds(0.3f);
    EXPECT_EQ(Count(), 2);
    Seconds(2.0f);
    EXPECT_EQ(Count(), 2) << "one replacement only";
    EXPECT_TRUE(log_.Contains("Generate"));
}

TEST_F(CreatureSpawning, TheManagerListsEachCreatureOnceAndFreezesThemAll) {
    auto* manager = GameObject::Create("Creatures")->AddComponent<AICharactersManager>();
    manager->FncFreezeAllAICharacters(true); // nobody listed: nothing happens
    AICharacter* deer = Spawn("Deer", {0, 0, 0});
    AICharacter* doe = Spawn("Deer", {5, 0, 0});
    for (AICharacter* creature : {deer, doe}) {
        creature->enmStationType = AICharacter::EnmStationTypes::Wander;
        creature->enmAreaShape = EnmAreaShapes::Circle;
        creature->areaRange = 4.0f;
    }
    manager->FncAddAICharacter(deer);
    // Adding the same creature again must not lengthen the list.
    manager->FncAddAICharacter(deer);
    manager->FncAddAICharacter(doe);
    EXPECT_EQ(manager->AICharacters.size(), 2u);
    // The wander routines need some frames to get going before there is anything to pause.
    Seconds(0.3f);
    manager->FncFreezeAllAICharacters(true);
    EXPECT_TRUE(deer->handleWander.IsPaused());
    EXPECT_TRUE(doe->handleWander.IsPaused());
    // Once removed, the doe is out of the manager's reach: thawing resumes the deer and leaves her
    // paused.
    manager->FncRemoveAICharacter(doe);
    manager->FncFreezeAllAICharacters(false);
    EXPECT_FALSE(deer->handleWander.IsPaused());
    EXPECT_TRUE(doe->handleWander.IsPaused());
}

} // namespace
} // namespace hunt::test
