#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

class PlayerSpawnPoint;

namespace KorvelScripts {

class AICharacter;

// A level root's list of what belongs to its level: the player spawn point, waypoint groups,
// wander-area centres, creatures, other animals and other objects. Any entry may be empty.
class LevelHandler : public engine::Behaviour {
public:
    // Where the player rig is spawned.
    engine::Ref<PlayerSpawnPoint> playerSpawnPoint;
    // Patrol and escape routes.
    std::vector<engine::Ref<engine::GameObject>> waypointsGroups;
    // Centres of wander areas.
    std::vector<engine::Ref<engine::GameObject>> wanderAreaCenters;
    // The level's creatures.
    std::vector<engine::Ref<AICharacter>> aiCharacters;
    // Templates of the duel's replacement creatures, by position (the last serves every further one).
    std::vector<engine::Ref<AICharacter>> aiCharactersToReplace;
    // Animals that are not creatures of this level's brain.
    std::vector<engine::Ref<engine::GameObject>> otherAnimals;
    // Any other objects of the level.
    std::vector<engine::Ref<engine::GameObject>> otherGos;

    // Turns the level's content on or off; turning it on spawns the rig once.
    void FncStart(bool isOn);
    // The spawn point's spawned rig.
    engine::Transform* GetPlayer() const;
    // Puts a fresh copy of its template in place of each creature, keeping the creature's settings.
    void ReplaceOldAICharacters();
};

} // namespace KorvelScripts
