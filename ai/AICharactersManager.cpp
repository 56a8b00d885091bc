/*
 * Keeps a list of creatures and passes one freeze or release call on to them; adding and removing
 * compare Refs, so a creature added here twice is stored once.
 */
#include "ai/AICharactersManager.h"

#include "ai/AICharacter.h"

#include <algorithm>

namespace KorvelScripts {

void AICharactersManager::FncAddAICharacter(AICharacter* aiCharacter) {
    engine::Ref<AICharacter> creature(aiCharacter);
    if (std::find(AICharacters.begin(), AICharacters.end(), creature) == AICharacters.end()) {
        AICharacters.push_back(creature);
    }
}

void AICharactersManager::FncRemoveAICharacter(AICharacter* aiCharacter) {
    engine::Ref<AICharacter> creature(aiCharacter);
    auto found = std::find(AICharacters.begin(), AICharacters.end(), creature);
    if (found != AICharacters.end()) {
        AICharacters.erase(found);
    }
}

void AICharactersManager::FncFreezeAllAICharacters(bool freezeAll) {
    for (const engine::Ref<AICharacter>& creature : AICharacters) {
        // The list is public and may hold empty Refs, which are skipped.
        if (creature) {
            creature->FncFreeze(freezeAll);
        }
    }
}

} // namespace KorvelScripts
