#pragma once

#include "classic/LevelManager.h"

#include <string>
#include <vector>

namespace hunt::content::scenes {

// The twenty classic missions: the controller's rows, their time limits and what is placed where.
class ClassicMissions {
public:
    // One mission of the table, with the scene's values for it.
    struct Row {
        LevelManager::Mission mission;
        // Time limit in seconds (read only by timed missions).
        float timeLimit = 0.0f;
        // A protected deer stands in the hunt.
        bool prey = false;
    };

    // The rows in mission order (mission n is row n - 1).
    static const std::vector<Row>& Rows();
    // The prefab of the species' animals.
    static std::string AnimalPrefab(LevelManager::Animaltype species);
};

} // namespace hunt::content::scenes
