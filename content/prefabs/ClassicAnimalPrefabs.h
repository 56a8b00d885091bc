#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace hunt::content::prefabs {

// The classic hunt's animals: an older species mover on a character controller, the older health with
// two dead-body variants, and a hit zone on the body. Prefab names are "Classic_" + the species
// ("Deer", "Ibex", "Lion", "Bear", "Crocodile") and "Classic_Prey" for the protected deer.
void RegisterClassicAnimalPrefabs();

// The look of a species without any behaviour (the briefing's cut-scene animals).
engine::GameObject* BuildClassicAnimalModel(const std::string& species);

} // namespace hunt::content::prefabs
