#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace KorvelScripts {
class BodyPart;
}

// The duel's turn switch between the player and the rival on the same rig. Every shot of the duel
// ends the turn it was fired in, scored by the name of the hit zone it struck.
class TurnManager : public engine::Behaviour {
public:
    // The player rig; set by the level orchestrator.
    engine::Ref<engine::GameObject> player;
    // Whose turn it is: the player's (true) or the rival's.
    bool playerTurn = true;
    // The player's total.
    float playerScore = 0.0f;
    // The rival's total.
    float aiScore = 0.0f;

    // Ends the current turn with its shot's result: the struck hit zone, or none for a miss or a
    // timeout (which scores nothing).
    void AlterTurn(KorvelScripts::BodyPart* bodyPart);
    // Points for a hit on the zone called `boneName`: the first keyword of the score table found in
    // the name, whatever its case; 0 when none is.
    static float GetScore(const std::string& boneName);
    // Adds `score` to the player's total or to the rival's.
    void RecordScore(bool isPlayer, float score);
};
