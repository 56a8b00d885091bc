#pragma once

#include <string>
#include <utility>
#include <vector>

// The duel's score table: a hit earns the points of the first keyword found in the struck zone's
// name, keywords tried in table order.
class BodyPartScorer {
public:
    // Keyword and points, in the order they are tried: "head" wins over "neck" in "HeadNeck", "arm"
    // over "hand" in "ForeArmHand".
    std::vector<std::pair<std::string, float>> hitScores{
        {"head", 100.0f}, {"neck", 60.0f},  {"chest", 60.0f}, {"arm", 50.0f},       {"hand", 20.0f},
        {"spine", 40.0f}, {"thigh", 50.0f}, {"calf", 30.0f},  {"horselink", 20.0f},
    };

    // Points for a hit on the zone called `boneName`, whatever its case; 0 when no keyword is in it.
    float GetScore(const std::string& boneName) const;
};
