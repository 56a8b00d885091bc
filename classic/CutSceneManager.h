#pragma once

#include "classic/LevelManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The briefing's cut-scene animals, one for each kind of animal.
class CutSceneManager : public engine::Behaviour {
public:
    // Shown for Deer missions.
    engine::Ref<engine::GameObject> Gazelle;
    engine::Ref<engine::GameObject> Goat;
    engine::Ref<engine::GameObject> Lion;
    engine::Ref<engine::GameObject> Bear;
    engine::Ref<engine::GameObject> Crocodile;

    // Shows or hides the species' animal; any other value hides all five.
    void Set_Active(LevelManager::Animaltype type, bool status);
};
