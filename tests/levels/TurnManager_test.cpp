/*
 * Checks that scores add up separately for player and opponent, 100 + 30 against 60, and that a
 * turn change without a hit adds none.
 */
#include "levels/TurnManager.h"

#include <gtest/gtest.h>

namespace {

TEST(TurnManager, ScoresGoToWhoeverShot) {
    TurnManager turns;
    turns.RecordScore(true, 100.0f);
    turns.RecordScore(false, 60.0f);
    turns.RecordScore(true, 30.0f);
    EXPECT_FLOAT_EQ(turns.playerScore, 130.0f);
    EXPECT_FLOAT_EQ(turns.aiScore, 60.0f);
    turns.AlterTurn(nullptr);
    EXPECT_FLOAT_EQ(turns.playerScore, 130.0f) << "a miss scores nothing";
}

} // namespace
