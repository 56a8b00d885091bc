#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace KorvelScripts {

class AICharacter;

// A designer's list of creatures that can be frozen or released together.
class AICharactersManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<AICharacter>> AICharacters;

    // Adds `aiCharacter` unless it is listed already.
    void FncAddAICharacter(AICharacter* aiCharacter);
    // Removes `aiCharacter` when it is listed.
    void FncRemoveAICharacter(AICharacter* aiCharacter);
    // Freezes (true) or releases (false) every listed creature, in list order.
    void FncFreezeAllAICharacters(bool freezeAll);
};

} // namespace KorvelScripts
