#pragma once

#include "tests/e2e/ScriptedHunter.h"

#include <string>
#include <vector>

class TurnManager;

namespace KorvelScripts {
class BodyPart;
}

namespace hunt::test {

// The duel as a player meets it: "GameType" set to the duel as the main menu sets it, the mission
// loaded into the real gameplay scene, the rival search run out and six turns played on the one
// rig, the player's through the input alone and the rival's by the rig's own rival controller.
class DuelFixture : public ScriptedHunter {
protected:
    // Optionally with the leaderboard and sign-in the menu carries (they persist into the level),
    // loads mission `number` of `set` as a duel; returns once the rival search shows.
    void StartDuel(const std::string& set, int number, bool withLeaderboard);
    // Runs the search out; true once play has started.
    bool FinishMatchmaking(float dt = 1.0f / 60.0f);
    TurnManager& Turns() const;
    // Turns completed, as the orchestrator counts them.
    int TurnCount() const;
    // Runs frames until the player's (true) or the rival's turn has begun; the real time it took (the
    // turn change waits in real time).
    float WaitForTurn(bool player, float limit, float dt = 1.0f / 60.0f);
    // Runs frames until the running turn has ended (its controls are off), a slow-motion bullet run
    // through in long frames; true when one carried the shot.
    bool WaitForTurnEnd(float limit);
    // Aims through the look axes at the zone called `zone` of the nearest living creature and fires
    // once the view's centre rests on it; the name of the zone under the centre when it fired, or
    // "" when it never lined up.
    std::string ShootZone(const std::string& zone);
    // Looks up into the sky and fires.
    void ShootTheSky();
    // A zone called `zone` of any creature of the level.
    KorvelScripts::BodyPart* ZoneNamed(const std::string& zone) const;
    // True when the rig's input (player) or the rival (false) is switched on.
    bool ControlsOn(bool player) const;
    // How often the leaderboard took a posted score for the signed-in user.
    int Posts(int score) const;
    // Plays the turns left of the six straight through the turn switch: each turn ends at its start
    // with a hit on the zone named for it ("" for a miss), by turn pair.
    void PlayTurns(const std::vector<std::string>& player, const std::vector<std::string>& rival,
                   float dt = 1.0f / 20.0f);

    std::string userId_;
};

} // namespace hunt::test
