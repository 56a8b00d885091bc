#pragma once

#include <string>
#include <vector>

namespace hunt::content::prefabs {

// Registers one creature template per animal of the level data, each named after its animal type
// ("Deer" for "Animal_Deer"): "Deer", "Bear", "Lion", "Wolf", "Gazelle", "Ibex", "Goat", "Rabbit",
// "Crocodile", "Duck", "Eagle", "Pheasant", "Raptor", "TRex", "Stegosaurus", "Triceratops". Each has a
// character controller, a kinematic body carrying its hit zones, its AICharacter standing still, its
// own audio source and a model with an animator and clip controller holding the state clips "Idle",
// "Walk", "Run", "Attack", "Eat" and "Dead"; predators and dinosaurs that bite carry jaws (an attack
// zone opened and closed by events of their Attack clip). Also names the creature layers.
void RegisterCreaturePrefabs();

// The names of the creature templates, in registration order.
std::vector<std::string> CreaturePrefabNames();

} // namespace hunt::content::prefabs
