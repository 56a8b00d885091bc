/*
 * Checks that a hit zone's name gives its score by keyword, ignoring case, and that a name without
 * a keyword scores 0.
 */
#include "levels/BodyPartScorer.h"

#include <gtest/gtest.h>

namespace {

TEST(BodyPartScorer, AZoneScoresByTheFirstKeywordOfTheTableInItsName) {
    // Table order decides when a name holds two keywords: "ForeArmHand" scores 50, not 20, and
    // "HeadNeck" scores 100, not 60.
    const struct {
        const char* zone;
        float score;
    } cases[] = {
        {"Head", 100.0f},       {"NECK", 60.0f},        {"Bip01 Neck", 60.0f},
        {"Chest", 60.0f},       {"L_UpperArm", 50.0f},  {"LeftForeArm", 50.0f},
        {"ForeArmHand", 50.0f}, {"R_Hand", 20.0f},      {"RightHand", 20.0f},
        {"Spine", 40.0f},       {"Spine1", 40.0f},      {"L_Thigh", 50.0f},
        {"R_Thigh", 50.0f},     {"R_Calf", 30.0f},      {"L_Calf", 30.0f},
        {"Horselink", 20.0f},   {"HorseLink_R", 20.0f}, {"HeadNeck", 100.0f},
        {"Belly", 0.0f},        {"Tail", 0.0f},         {"", 0.0f},
    };
    BodyPartScorer scorer;
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(scorer.GetScore(c.zone), c.score) << c.zone;
    }
}

} // namespace
