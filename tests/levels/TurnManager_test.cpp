#include "levels/TurnManager.h"

#include <gtest/gtest.h>

namespace {

TEST(TurnManager, AZoneScoresByTheFirstKeywordOfTheTableInItsName) {
    const struct {
        const char* zone;
        float score;
    } cases[] = {
        {"Head", 100.0f},     {"NECK", 60.0f},      {"Chest", 60.0f},   {"L_UpperArm", 50.0f},
        {"R_Hand", 20.0f},    {"Spine", 40.0f},     {"L_Thigh", 50.0f}, {"R_Calf", 30.0f},
        {"Horselink", 20.0f}, {"HeadNeck", 100.0f}, {"Belly", 0.0f},    {"", 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TurnManager::GetScore(c.zone), c.score) << c.zone;
    }
}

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
