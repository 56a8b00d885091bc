#include "tests/e2e/DuelFixture.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/BodyPartScorer.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "player/PlayerSpawnPoint.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace hunt::test {
namespace {

using namespace KorvelScripts;

// Seconds a turn may last, and the score pop-up and banner that follow every turn.
constexpr float kTurn = 30.0f;
constexpr float kTurnChange = 4.5f;
constexpr float kFrame = 1.0f / 60.0f;

class Duel : public DuelFixture {
protected:
    bool CanvasOn(engine::GameObject* panel) const {
        return panel->GetComponent<engine::Canvas>()->enabled();
    }
    // The text under `path` of child positions below `panel`, the slot's first child holding it.
    static std::string TextAt(engine::GameObject& panel, std::vector<int> path) {
        engine::Transform* t = panel.transform();
        for (int index : path) {
            t = t->GetChild(index);
        }
        return t->GetComponent<engine::Text>()->text();
    }
    // The board of the pass panel: child 0, child 2, child 1.
    std::string Board(std::vector<int> path) const {
        std::vector<int> full{0, 2, 1};
        full.insert(full.end(), path.begin(), path.end());
        return TextAt(*Hud().multiplayerLevelPassed, full);
    }
    float Score(bool player) const { return player ? Turns().playerScore : Turns().aiScore; }
};

// A whole duel as it is played: the player through the input alone (two hits and a miss), the
// rival with the rig's own controller (one of its turns with no creature anywhere), to the win,
// its post and the main menu.
TEST_F(Duel, SixTurnsPlayedToTheWinItsPostAndTheMenu) {
    StartDuel("ClubHunt_Levels", 1, true);
    ASSERT_FALSE(userId_.empty()) << "signed in before the duel";
    ASSERT_TRUE(Hud().matchMakingPanel->activeSelf());
    ASSERT_TRUE(FinishMatchmaking());
    Frames(2);
    ASSERT_TRUE(Turns().playerTurn);
    ASSERT_TRUE(ControlsOn(true));
    EXPECT_FALSE(ControlsOn(false));
    EXPECT_TRUE(Hud().scoreSlider->activeSelf());

    BodyPartScorer table;
    std::set<float> tableScores{0.0f};
    for (const auto& [keyword, points] : table.hitScores) {
        tableScores.insert(points);
    }
    float playerExpected = 0.0f;
    float rivalSum = 0.0f;
    float turnStart = Now();
    // The creatures kept away from the rival's second turn, from the turn change before it.
    std::vector<engine::Ref<engine::GameObject>> hidden;
    for (int turn = 0; turn < 6; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const bool player = turn % 2 == 0;
        ASSERT_EQ(TurnCount(), turn);
        ASSERT_EQ(Turns().playerTurn, player);
        const float before = Score(player);
        bool slowMotion = false;
        if (player) {
            std::string zone;
            if (turn == 2) {
                ShootTheSky();
            } else {
                zone = ShootZone("Chest");
                ASSERT_FALSE(zone.empty()) << WhatTheViewSees();
            }
            slowMotion = WaitForTurnEnd(kTurn);
            playerExpected += table.GetScore(zone);
        } else {
            slowMotion = WaitForTurnEnd(kTurn + 1.0f);
        }
        const float took = Now() - turnStart;
        EXPECT_FALSE(ControlsOn(true));
        EXPECT_FALSE(ControlsOn(false));
        // After the shot the rig stands back at the spawn point, within two units on x and z.
        PlayerSpawnPoint* spawn = engine::FindObjectOfType<PlayerSpawnPoint>();
        engine::Vector3 start = spawn->transform()->position() + spawn->positionOffset;
        engine::Vector3 at = Rig().transform()->position();
        EXPECT_LE(std::abs(at.x - start.x), 2.0f);
        EXPECT_LE(std::abs(at.z - start.z), 2.0f);
        EXPECT_LE(took, kTurn + 2.0f * kFrame) << "every turn ends by its time-out at the latest";
        if (turn == 3) {
            EXPECT_NEAR(took, kTurn, 0.1f) << "with nothing in reach the rival's turn times out";
        }
        const float gained = Score(player) - before;
        if (player) {
            EXPECT_FLOAT_EQ(Score(true), playerExpected);
        } else {
            EXPECT_TRUE(tableScores.count(gained)) << gained;
            rivalSum += gained;
        }
        if (turn == 3) {
            for (const engine::Ref<engine::GameObject>& creature : hidden) {
                if (creature) {
                    creature->SetActive(true);
                }
            }
        }
        if (turn == 2) {
            // Nothing in the rival's reach on its next turn: the creatures are away until it ends.
            for (AICharacter* creature : Creatures()) {
                hidden.emplace_back(creature->gameObject());
                creature->gameObject()->SetActive(false);
            }
        }
        if (turn < 5) {
            float change = WaitForTurn(!player, kTurnChange + 1.0f);
            // Long frames carry a slow-motion bullet, and part of the change runs during them.
            EXPECT_NEAR(change, slowMotion ? change : kTurnChange, 0.2f);
            EXPECT_LE(change, kTurnChange + 0.2f);
            turnStart = Now();
        }
    }
    EXPECT_FLOAT_EQ(Turns().aiScore, rivalSum);
    ASSERT_GT(Turns().playerScore, Turns().aiScore) << "this seed's duel is the player's";

    // The end: totals and the win's post, then the menu 4 s after the panel.
    ASSERT_TRUE(RunUntil([&] { return CanvasOn(Hud().multiplayerLevelPassed.get()); }, kTurnChange + 1.0f));
    const float shown = Now();
    EXPECT_TRUE(Turns().matchOver);
    EXPECT_EQ(TurnCount(), 0);
    EXPECT_FALSE(CanvasOn(Hud().multiplayerLevelFailed.get()));
    EXPECT_FALSE(Hud().scoreSlider->activeSelf());
    EXPECT_EQ(Board({2, 0, 0}), fmt::format("{}", Turns().playerScore));
    EXPECT_EQ(Board({2, 1, 0}), fmt::format("{}", Turns().aiScore));
    EXPECT_EQ(Set().levelsPassed, 1);
    Frames(5);
    EXPECT_EQ(Posts(static_cast<int>(Turns().playerScore)), 1);

    // A late hit changes nothing: no new match, the controls stay off.
    const float total = Turns().playerScore;
    BodyPart* zone = ZoneNamed("Head");
    ASSERT_NE(zone, nullptr);
    Turns().AlterTurn(zone);
    Frames(30);
    EXPECT_FLOAT_EQ(Turns().playerScore, total);
    EXPECT_EQ(TurnCount(), 0);
    EXPECT_FALSE(ControlsOn(true));
    EXPECT_FALSE(ControlsOn(false));

    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex() == 1; }, 6.0f));
    EXPECT_NEAR(Now() - shown, 4.0f, 0.1f);
    EXPECT_EQ(Posts(static_cast<int>(total)), 1) << "one post for one win";
}

TEST_F(Duel, AWinWithoutALeaderboardStillShowsItsTotalsAndReturnsToTheMenu) {
    StartDuel("ClubHunt_Levels", 1, false);
    ASSERT_TRUE(FinishMatchmaking(1.0f / 20.0f));
    PlayTurns({"Head", "", "Neck"}, {"L_Arm", "L_Arm", "L_Arm"});
    ASSERT_TRUE(RunUntil([&] { return CanvasOn(Hud().multiplayerLevelPassed.get()); }, 6.0f, 1.0f / 20.0f));
    EXPECT_FLOAT_EQ(Turns().playerScore, 160.0f);
    EXPECT_FLOAT_EQ(Turns().aiScore, 150.0f);
    EXPECT_EQ(Board({2, 0, 0}), "160");
    EXPECT_EQ(Board({2, 1, 0}), "150");
    // Each turn pair's row: the player's total so far and the rival's score of that pair.
    const std::vector<std::pair<std::string, std::string>> rows{{"100", "50"}, {"100", "50"}, {"160", "50"}};
    for (int pair = 0; pair < 3; ++pair) {
        EXPECT_EQ(Board({3, pair, 0, 0}), rows[static_cast<std::size_t>(pair)].first) << pair;
        EXPECT_EQ(Board({3, pair, 2, 0}), rows[static_cast<std::size_t>(pair)].second) << pair;
    }
    EXPECT_TRUE(log_.Contains("duel won, but no leaderboard is in the game"));
    const float shown = Now();
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex() == 1; }, 6.0f));
    EXPECT_NEAR(Now() - shown, 4.0f, 0.1f);
}

TEST_F(Duel, ATieIsALossAndPostsNothing) {
    StartDuel("ClubHunt_Levels", 1, true);
    ASSERT_TRUE(FinishMatchmaking(1.0f / 20.0f));
    PlayTurns({"Head", "", ""}, {"Chest", "Spine", ""});
    ASSERT_TRUE(RunUntil([&] { return CanvasOn(Hud().multiplayerLevelFailed.get()); }, 6.0f, 1.0f / 20.0f));
    EXPECT_FLOAT_EQ(Turns().playerScore, 100.0f);
    EXPECT_FLOAT_EQ(Turns().aiScore, 100.0f);
    EXPECT_FALSE(CanvasOn(Hud().multiplayerLevelPassed.get()));
    EXPECT_EQ(Set().levelsPassed, 0);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex() == 1; }, 6.0f));
    EXPECT_EQ(Posts(100), 0);
    EXPECT_FALSE(log_.Contains("Score submitted transactionally"));
}

} // namespace
} // namespace hunt::test
