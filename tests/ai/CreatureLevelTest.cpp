/*
 * Sets up a playable level whose creatures come from the game's own templates, and gives tests
 * short ways to reach them. The constructor registers the templates and chooses the creatures;
 * SetUp then loads the level, swaps their animal types, adds audio and closes the briefing. The
 * creature lookups rely on the loaded level's first handler, so they work only after SetUp.
 */
#include "tests/ai/CreatureLevelTest.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "content/prefabs/CreaturePrefabs.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "framework/AudioManager.h"
#include "framework/SO_Animal.h"
#include "levels/LevelHandler.h"
#include "player/SelfDamage.h"

namespace hunt::test {

using namespace KorvelScripts;
using engine::GameObject;

CreatureLevelTest::CreatureLevelTest() {
    // The game's templates take the place of the harness's bare creatures of the same names.
    hunt::content::prefabs::RegisterCreaturePrefabs();
    // The order fixes the indices tests pass to Creature: 0 and 1 are deer, 2 the bear, 3 the
    // wolf.
    setup_.creatures = {"Deer", "Deer", "Bear", "Wolf"};
}

void CreatureLevelTest::SetUp() {
    // Loading comes first because the loop below needs the handler and its creatures.
    LoadLevel();
    // The templates name the game's animal types; this level hunts the harness's own.
    for (const engine::Ref<AICharacter>& creature : handlers_.at(0)->aiCharacters) {
        const std::string& kind = creature->name();
        // A name other than Deer or Bear falls through to the wolf, so a new species in the list
        // above needs its own branch here.
        creature->soAnimalType = kind == "Deer" ? deer_ : kind == "Bear" ? bear_ : wolf_;
    }
    GameObject* audio = GameObject::Create("Audio Manager");
    auto* manager = audio->AddComponent<AudioManager>();
    auto* other = GameObject::Create("Other", audio->transform())->AddComponent<engine::AudioSource>();
    other->playOnAwake = false;
    manager->asOtherSfx = other;
    audio_ = audio;
    CloseBriefing();
    // Gives the creatures time to settle into standing idle before the test body runs.
    Seconds(0.2f);
}

AICharacter* CreatureLevelTest::Creature(std::size_t index) const {
    return handlers_.at(0)->aiCharacters.at(index).get();
}

// Searches inactive children too, so a switched-off zone is still found. The name must match
// exactly; the first match wins and null means there is none.
BodyPart* CreatureLevelTest::Zone(const AICharacter* creature, const std::string& name) {
    for (BodyPart* zone : creature->GetComponentsInChildren<BodyPart>(true)) {
        if (zone->gameObject()->name() == name) {
            return zone;
        }
    }
    return nullptr;
}

SelfDamage* CreatureLevelTest::PlacePlayer(const engine::Vector3& position) {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition(position);
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->SetRadius(0.3f);
    controller->SetHeight(1.8f);
    return player->AddComponent<SelfDamage>();
}

int CreatureLevelTest::Voices() {
    return engine::Engine::current().Get<engine::AudioSystem>().voiceCount();
}

// Counts events by this exact name, which includes the level number, so a fail reported for
// another level would not be counted.
int CreatureLevelTest::Fails() {
    return Events("ClubHunt_Levels_1_Fail");
}

} // namespace hunt::test
