/*
 * Lowercases a copy of the zone name and returns at the first table keyword it contains, so
 * keywords have to be stored in lower case.
 */
#include "levels/BodyPartScorer.h"

#include <algorithm>
#include <cctype>

float BodyPartScorer::GetScore(const std::string& boneName) const {
    std::string lower = boneName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [keyword, score] : hitScores) {
        if (lower.find(keyword) != std::string::npos) {
            return score;
        }
    }
    return 0.0f;
}
