#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "levels/BodyPartScorer.h"

#include <map>
#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace KorvelScripts {
class BodyPart;
}

class CharacterMotor;
class FPSAIController;
class FPSInputController;

// The duel's turns on the one rig: the player shoots first, then the rival, for six turns. Every
// turn ends with its shot (a hit scored by the struck zone's name, a miss) or its time-out; the rig
// goes back to the spawn point, a score pop-up and a turn banner show, and after the sixth turn
// the winner is shown, a win is posted to the leaderboard and the main menu follows.
class TurnManager : public engine::Behaviour {
public:
    // One turn pair's record.
    struct TurnScores {
        float playerScore = 0.0f;
        float aiScore = 0.0f;
    };

    // The rig; set by the level orchestrator.
    engine::Ref<engine::GameObject> player;
    // The rig's input mapper, motor and rival controller, taken from `player` at the first frame.
    engine::Ref<FPSInputController> fPSInputController;
    engine::Ref<CharacterMotor> characterMotor;
    engine::Ref<FPSAIController> aiController;
    // Whose turn it is: the player's (true) or the rival's.
    bool playerTurn = true;
    // The two totals.
    float playerScore = 0.0f;
    float aiScore = 0.0f;
    // Each turn pair's record, by pair number (turns 0 and 1 are pair 0).
    std::map<int, TurnScores> turnWiseScoreList;
    // The turn change in progress.
    engine::RoutineHandle turnRoutine;
    // The score table.
    BodyPartScorer bodyPartScorer;
    // The HUD's duel panels: turn banner, pass, fail and score pop-up.
    engine::Ref<engine::GameObject> turnPanel;
    engine::Ref<engine::GameObject> levelPassPanel;
    engine::Ref<engine::GameObject> levelFailPanel;
    engine::Ref<engine::GameObject> scorePanel;
    // The player's share of the points.
    engine::Ref<engine::Slider> scoreBar;
    // Time left in the turn.
    engine::Ref<engine::Text> turnCountdownText;
    // The running turn's timer.
    engine::RoutineHandle turnTimerRoutine;
    // Seconds a turn may last.
    float turnDuration = 30.0f;
    // The sixth turn has ended: controls stay off and further shots change nothing.
    bool matchOver = false;

    // Ends the current turn with its shot's result: the struck hit zone, or none for a miss or a
    // time-out (which score nothing).
    void AlterTurn(KorvelScripts::BodyPart* bodyPart);
    // Adds `score` to the player's total or the rival's and records it for the running turn pair.
    void RecordScore(bool isPlayer, float score);
    bool IsPlayerTurn() const { return playerTurn; }
    // Hands the turn to the other side at once.
    void EndTurn();
    // The score bar to the middle.
    void InitializeUI();

    void Start() override;

private:
    // Motor and input on the player's turns, the rival on the rival's.
    void UpdateControl();
    void DisableControls();
    // Back to the spawn point, within two units on x and z.
    void ReturnRigToStart();
    void StartTurnTimer();
    void StopTurnTimer();
    // Turns completed, kept by the orchestrator.
    int CompletedTurns() const;
    // Waits for matchmaking to close, then the player's first turn starts.
    engine::Routine MatchStart();
    // Score pop-up, turn banner, the next turn or the end of the match.
    engine::Routine TurnChange(float score);
    engine::Routine TurnTimer();
    // Shows the turn's score, with a badge for a good one.
    engine::Routine ShowScore(float score);
    // The win: totals and turn pairs on the pass panel.
    void ShowPassPanel();
};
