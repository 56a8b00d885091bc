/*
 * Runs the duel as alternating turns on one shared rig, where a turn belongs to whichever side's
 * components are enabled. Start collects the rig's controllers and the HUD panels, and MatchStart
 * waits for the opponent search before starting the first clock. A shot or a run-out clock calls
 * AlterTurn, which freezes the rig, books the score and starts TurnChange; that routine shows the
 * score, passes the turn and either starts the next clock or ends the match. The turn count lives
 * in GamePlayManager, the scores here.
 */
#include "levels/TurnManager.h"

#include "ai/BodyPart.h"
#include "ai/FPSAIController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "levels/CountdownText.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelsManager.h"
#include "levels/MatchmakingScroller.h"
#include "player/CharacterMotor.h"
#include "player/FPSInputController.h"
#include "player/PlayerSpawnPoint.h"
#include "services/DatabaseHandler.h"
#include "ui/UiGamePlay.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using KorvelScripts::GamePlayManager;

// Six turns make a match: three for each side.
constexpr int kLastTurn = 5;
// The score pop-up: the plain score, then the badge.
constexpr float kPlainScoreSeconds = 0.5f;
// This wait and the other pop-up and banner waits run in real time, so a changed time scale does
// not stretch them.
constexpr float kBadgeSeconds = 2.0f;
constexpr float kBannerSeconds = 2.0f;
// The end panel's time before the main menu.
constexpr float kEndPanelSeconds = 4.0f;
// Position in the build's scene list, so it has to follow when that list is reordered.
constexpr int kMainMenuBuildIndex = 1;
// Badge thresholds: a great shot and a good one.
constexpr float kGreatScore = 90.0f;
constexpr float kGoodScore = 60.0f;

// Child `index` of `parent`, or none.
engine::GameObject* ChildOf(engine::GameObject* parent, int index) {
    // No parent gives no child, so calls can be nested along a path and a missing link ends in
    // nullptr, which the setters below accept without acting.
    if (parent == nullptr || index >= parent->transform()->childCount()) {
        return nullptr;
    }
    return parent->transform()->GetChild(index)->gameObject();
}

void SetActive(engine::GameObject* go, bool on) {
    if (go != nullptr) {
        go->SetActive(on);
    }
}

// Switches the canvas component and not the object, so the panel's children keep their own active
// state while it is hidden.
void SetCanvas(engine::GameObject* panel, bool on) {
    if (engine::Canvas* canvas = panel != nullptr ? panel->GetComponent<engine::Canvas>() : nullptr) {
        canvas->SetEnabled(on);
    }
}

// The text label of a slot: the slot's first child carries it.
void SetSlotText(engine::GameObject* slot, const std::string& text) {
    engine::GameObject* label = ChildOf(slot, 0);
    if (engine::Text* t = label != nullptr ? label->GetComponent<engine::Text>() : nullptr) {
        t->SetText(text);
    }
}

// Keeps the fraction, so 72.5 reads 72.5 on the end panel, while the pop-up in ShowScore cuts it
// to 72.
std::string Decimal(float value) {
    return fmt::format("{}", value);
}

template <class T>
void Enable(const engine::Ref<T>& behaviour, bool on) {
    if (behaviour) {
        behaviour->SetEnabled(on);
    }
}

} // namespace

void TurnManager::Start() {
    if (player) {
        fPSInputController = player->GetComponent<FPSInputController>();
        characterMotor = player->GetComponent<CharacterMotor>();
        aiController = player->GetComponent<FPSAIController>();
    }
    bodyPartScorer = BodyPartScorer();
    if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
        turnPanel = hud->turnChangeCanvas;
        levelPassPanel = hud->multiplayerLevelPassed;
        levelFailPanel = hud->multiplayerLevelFailed;
        scorePanel = hud->multiplayerScore;
        if (hud->scoreSlider) {
            scoreBar = hud->scoreSlider->GetComponent<engine::Slider>();
        }
        turnCountdownText = hud->turnCountdown;
    }
    InitializeUI();
    StartCoroutine(MatchStart());
}

engine::Routine TurnManager::MatchStart() {
    engine::Ref<KorvelScripts::MatchmakingScroller> scroller =
        engine::FindObjectOfType<KorvelScripts::MatchmakingScroller>(true);
    if (scroller && scroller->gameObject()->activeInHierarchy()) {
        // The rival waits for its turns: left on, it would walk the rig while the search shows.
        Enable(aiController, false);
    }
    // The search ends by deactivating its own object, which is the signal polled for here. Without
    // a search panel on screen the loop is skipped and the first turn starts at once.
    while (scroller && scroller->gameObject()->activeInHierarchy()) {
        co_await engine::NextFrame();
    }
    if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
        SetActive(hud->scoreSlider.get(), true);
    }
    StartTurnTimer();
    UpdateControl();
}

// Enables the human's motor and input or the rival's controller, never both sides, since they
// drive the same rig.
void TurnManager::UpdateControl() {
    Enable(characterMotor, playerTurn);
    Enable(fPSInputController, playerTurn);
    Enable(aiController, !playerTurn);
}

void TurnManager::DisableControls() {
    Enable(characterMotor, false);
    Enable(fPSInputController, false);
    Enable(aiController, false);
}

void TurnManager::EndTurn() {
    playerTurn = !playerTurn;
    UpdateControl();
}

void TurnManager::InitializeUI() {
    if (scoreBar) {
        scoreBar->SetValue(0.5f);
    }
}

// Turns finished so far, which is also the index of the running turn: 0 to 5 during a match. It
// goes up in TurnChange, after the score has been booked.
int TurnManager::CompletedTurns() const {
    GamePlayManager* orchestrator = GamePlayManager::Instance();
    return orchestrator != nullptr ? orchestrator->turnCount : 0;
}

void TurnManager::AlterTurn(KorvelScripts::BodyPart* bodyPart) {
    if (matchOver) {
        return; // a late shot after the sixth turn changes nothing
    }
    // The rig is frozen and the clock stopped before the score shows; otherwise the clock could
    // run out during the pop-up and end the same turn twice.
    DisableControls();
    StopTurnTimer();
    ReturnRigToStart();
    float score = 0.0f;
    // No body part means the clock ran out: nothing is booked and the pop-up shows 0. The booking
    // relies on playerTurn still naming the shooter, as TurnChange flips it later.
    if (bodyPart != nullptr) {
        score = bodyPartScorer.GetScore(bodyPart->gameObject()->name());
        RecordScore(playerTurn, score);
    }
    // The pellets of one shot each end the turn: only the last change runs to its end.
    if (turnRoutine.IsRunning()) {
        // A change raises the turn count after about 4.5 seconds of pop-up and banner, so one
        // stopped within that time has not counted, and the pellets together use up one turn.
        StopCoroutine(turnRoutine);
    }
    turnRoutine = StartCoroutine(TurnChange(score));
}

void TurnManager::ReturnRigToStart() {
    if (!player) {
        return;
    }
    PlayerSpawnPoint* spawn = engine::FindObjectOfType<PlayerSpawnPoint>();
    if (spawn == nullptr) {
        return;
    }
    // The jitter is drawn between whole numbers and moves the rig on the ground plane; the height
    // stays that of the spawn point plus its offset.
    engine::Vector3 start = spawn->transform()->position() + spawn->positionOffset;
    start.x += static_cast<float>(engine::Random::Range(-2, 2));
    start.z += static_cast<float>(engine::Random::Range(-2, 2));
    player->transform()->SetPosition(start);
}

void TurnManager::RecordScore(bool isPlayer, float score) {
    if (isPlayer) {
        playerScore += score;
    } else {
        aiScore += score;
    }
    float sum = playerScore + aiScore;
    if (scoreBar) {
        // The bar shows the human's share of the points: 80 against 40 gives 0.67. Without points
        // yet it stays in the middle, which also avoids dividing by zero.
        scoreBar->SetValue(sum == 0.0f ? 0.5f : playerScore / sum);
    }
    // Two turns, one for each side, share an entry: turns 0 and 1 give 0, 2 and 3 give 1, 4 and 5
    // give 2. ShowPassPanel reads the same three keys.
    int pair = CompletedTurns() / 2;
    turnWiseScoreList[pair] = isPlayer ? TurnScores{score, aiScore} : TurnScores{playerScore, score};
}

void TurnManager::StartTurnTimer() {
    // A clock still running is stopped first, so two clocks cannot both end turns.
    StopTurnTimer();
    turnTimerRoutine = StartCoroutine(TurnTimer());
}

void TurnManager::StopTurnTimer() {
    if (turnTimerRoutine.IsRunning()) {
        StopCoroutine(turnTimerRoutine);
    }
    turnTimerRoutine = {};
}

engine::Routine TurnManager::TurnTimer() {
    float remaining = turnDuration;
    while (remaining > 0.0f) {
        // The clamp ends a long last frame at exactly 0, so the label gets no negative time.
        remaining = std::clamp(remaining - engine::Time::deltaTime(), 0.0f, turnDuration);
        if (turnCountdownText) {
            turnCountdownText->SetText(KorvelScripts::CountdownText(remaining));
        }
        co_await engine::NextFrame();
    }
    // The handle is emptied before AlterTurn is called, because its StopTurnTimer would otherwise
    // stop the routine that is making the call.
    engine::Log::Info("Turn timed out. Auto-ending turn...");
    turnTimerRoutine = {}; // this timer is done; the next turn starts its own
    AlterTurn(nullptr);
}

engine::Routine TurnManager::ShowScore(float score) {
    engine::GameObject* holder = ChildOf(scorePanel.get(), 0);
    engine::GameObject* plain = ChildOf(holder, 0);
    engine::GameObject* badges = ChildOf(holder, 1);
    engine::GameObject* great = ChildOf(badges, 0);
    engine::GameObject* good = ChildOf(badges, 1);
    const std::string text = std::to_string(static_cast<int>(score));
    SetCanvas(scorePanel.get(), true);
    if (engine::Text* label = plain != nullptr ? plain->GetComponent<engine::Text>() : nullptr) {
        label->SetText(text);
    }
    SetActive(plain, true);
    co_await engine::WaitRealtime(kPlainScoreSeconds);
    SetActive(plain, false);
    // 95 earns the great badge and 75 the good one. 40 earns neither, yet the wait below still
    // runs, so a turn change takes equally long for any score.
    engine::GameObject* badge = score >= kGreatScore ? great : (score >= kGoodScore ? good : nullptr);
    if (badge != nullptr) {
        SetSlotText(badge, text);
        badge->SetActive(true);
    }
    co_await engine::WaitRealtime(kBadgeSeconds);
    SetActive(great, false);
    SetActive(good, false);
    SetCanvas(scorePanel.get(), false);
}

engine::Routine TurnManager::TurnChange(float score) {
    co_await ShowScore(score);

    engine::GameObject* banners = ChildOf(ChildOf(turnPanel.get(), 0), 0);
    SetCanvas(turnPanel.get(), true);
    // playerTurn still names the side that has just finished, so the first banner shows when the
    // human is next and the second when the rival is.
    SetActive(ChildOf(banners, 0), !playerTurn);
    SetActive(ChildOf(banners, 1), playerTurn);
    co_await engine::WaitRealtime(kBannerSeconds);

    GamePlayManager& orchestrator = *GamePlayManager::instance;
    orchestrator.turnCount += 1;
    playerTurn = !playerTurn;
    // Ending the sixth turn raises the count from 5 to 6, which is the first value above the last
    // turn's index.
    const bool over = orchestrator.turnCount > kLastTurn;
    if (over) {
        // The match is over: nobody plays on while the end panel shows.
        matchOver = true;
        DisableControls();
    } else {
        UpdateControl();
        StartTurnTimer();
    }
    SetCanvas(turnPanel.get(), false);
    if (!over) {
        co_return;
    }

    // The results below come from the scores and the per-pair list, so resetting the count here
    // does not affect them.
    orchestrator.turnCount = 0;
    // A draw is not a win: 200 against 200 shows the fail panel, posts no score and leaves the
    // passed count alone.
    if (playerScore > aiScore) {
        if (DatabaseHandler* board = DatabaseHandler::databaseHandlerInstance.get()) {
            board->SubmitScore(static_cast<int>(playerScore));
        } else {
            engine::Log::Warning("duel won, but no leaderboard is in the game: the score is not posted");
        }
        if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
            SetActive(hud->scoreSlider.get(), false);
        }
        if (KorvelScripts::LevelsManager* builder = KorvelScripts::LevelsManager::Instance()) {
            builder->IncrementLevelsPassedCount();
        }
        ShowPassPanel();
    } else {
        SetCanvas(levelFailPanel.get(), true);
    }
    co_await engine::Wait(kEndPanelSeconds);
    engine::SceneManager::LoadScene(kMainMenuBuildIndex);
}

void TurnManager::ShowPassPanel() {
    engine::GameObject* board = ChildOf(ChildOf(ChildOf(levelPassPanel.get(), 0), 2), 1);
    engine::GameObject* totals = ChildOf(board, 2);
    SetSlotText(ChildOf(totals, 0), Decimal(playerScore));
    SetSlotText(ChildOf(totals, 1), Decimal(aiScore));
    engine::GameObject* rows = ChildOf(board, 3);
    for (int pair = 0; pair <= 2; ++pair) {
        auto entry = turnWiseScoreList.find(pair);
        if (entry == turnWiseScoreList.end()) {
            continue; // neither side hit in this pair: its row stays as it is
        }
        engine::GameObject* row = ChildOf(rows, pair);
        SetSlotText(ChildOf(row, 0), Decimal(entry->second.playerScore));
        SetSlotText(ChildOf(row, 2), Decimal(entry->second.aiScore));
    }
    // Shown last, once the totals and rows are filled in, so the panel does not appear with old
    // texts.
    SetCanvas(levelPassPanel.get(), true);
}
