/*
 * Switches a level's listed content on and off as one group and swaps its creatures for copies of
 * templates. FncStart has the spawn point create the player rig, which GetPlayer then hands out.
 * ReplaceOldAICharacters rewrites the creature list in place, so a later FncStart acts on the
 * copies.
 */
#include "levels/LevelHandler.h"

#include "ai/AICharacter.h"
#include "player/PlayerSpawnPoint.h"

#include <string>

namespace KorvelScripts {

namespace {

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool isOn) {
    for (const engine::Ref<engine::GameObject>& go : objects) {
        if (go) {
            go->SetActive(isOn);
        }
    }
}

// The creature settings a replacement keeps from the creature it replaces.
void CopyKeptSettings(const AICharacter& from, AICharacter& to) {
    // Whatever is not copied here keeps the template's value, so a new setting that must survive a
    // replacement has to be added to this list.
    to.isMapPointerOn = from.isMapPointerOn;
    to.failLevelOnDeath = from.failLevelOnDeath;
    to.incrementAnimalKilledCounter = from.incrementAnimalKilledCounter;
    to.enmBehaviour = from.enmBehaviour;
    to.enmStationType = from.enmStationType;
    to.runTowardsTargetPoint = from.runTowardsTargetPoint;
    to.patrolWaypointGroup = from.patrolWaypointGroup;
    to.patrolStartWaypointIndex = from.patrolStartWaypointIndex;
    to.canStopAtEveryWaypoint = from.canStopAtEveryWaypoint;
    to.enmPatrolMethod = from.enmPatrolMethod;
    to.isTraversingForward = from.isTraversingForward;
    to.areaRange = from.areaRange;
    to.enemy = from.enemy;
    to.detectRange = from.detectRange;
    to.alertRange = from.alertRange;
    to.attackRange = from.attackRange;
    to.enmActionAfterKillingEnemy = from.enmActionAfterKillingEnemy;
}

} // namespace

void LevelHandler::FncStart(bool isOn) {
    playerSpawnPoint->gameObject()->SetActive(isOn);
    // The player test makes repeated calls harmless to the rig: once the spawn point holds a
    // player, switching the level on again only reactivates objects.
    if (isOn && !playerSpawnPoint->player) {
        playerSpawnPoint->FncStart();
    }
    SetAllActive(waypointsGroups, isOn);
    SetAllActive(wanderAreaCenters, isOn);
    for (const engine::Ref<AICharacter>& creature : aiCharacters) {
        if (creature) {
            creature->gameObject()->SetActive(isOn);
        }
    }
    SetAllActive(otherAnimals, isOn);
    SetAllActive(otherGos, isOn);
}

engine::Transform* LevelHandler::GetPlayer() const {
    return playerSpawnPoint->GetPlayer();
}

void LevelHandler::ReplaceOldAICharacters() {
    for (std::size_t i = 0; i < aiCharacters.size(); ++i) {
        // The old creature is destroyed at the end of the frame and still readable now.
        engine::Ref<AICharacter> old = aiCharacters[i];
        // With 2 templates and 4 creatures, indexes 0 and 1 use their own template and indexes 2
        // and 3 both use template 1. With no templates at all, size() - 1 wraps around and at()
        // throws std::out_of_range.
        const engine::Ref<AICharacter>& pattern =
            i < aiCharactersToReplace.size() ? aiCharactersToReplace[i]
                                             : aiCharactersToReplace.at(aiCharactersToReplace.size() - 1);
        engine::Transform* place = old->transform();
        engine::GameObject* made =
            Instantiate(pattern->gameObject(), place->position(), place->rotation(), place->parent());
        engine::Ref<engine::GameObject> copy = made;
        copy->SetName(copy->name() + " (" + std::to_string(i) + ")");
        engine::Ref<AICharacter> fresh = copy->GetComponent<AICharacter>();
        CopyKeptSettings(*old, *fresh);
        aiCharacters[i] = fresh;
    }
}

} // namespace KorvelScripts
