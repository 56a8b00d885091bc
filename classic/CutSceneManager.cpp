/*
 * Switches the scene object that belongs to an animal type on or off, leaving the other types'
 * objects as they are.
 */
#include "classic/CutSceneManager.h"

#include "engine/core/GameObject.h"

void CutSceneManager::Set_Active(LevelManager::Animaltype type, bool status) {
    engine::Ref<engine::GameObject>* chosen = nullptr;
    switch (type) {
    case LevelManager::Animaltype::Deer:
        // The Deer type is shown by the Gazelle object.
        chosen = &Gazelle;
        break;
    case LevelManager::Animaltype::Lion:
        chosen = &Lion;
        break;
    case LevelManager::Animaltype::Goat:
        chosen = &Goat;
        break;
    case LevelManager::Animaltype::Bear:
        chosen = &Bear;
        break;
    case LevelManager::Animaltype::Crocodile:
        chosen = &Crocodile;
        break;
    }
    // A value outside the five cases switches every object off, whatever status says.
    if (chosen == nullptr) {
        for (engine::Ref<engine::GameObject>* all : {&Gazelle, &Goat, &Lion, &Bear, &Crocodile}) {
            if (*all) {
                (*all)->SetActive(false);
            }
        }
        return;
    }
    // An unset reference is skipped.
    if (*chosen) {
        (*chosen)->SetActive(status);
    }
}
