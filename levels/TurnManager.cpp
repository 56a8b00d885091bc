#include "levels/TurnManager.h"

#include "ai/BodyPart.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace {

// Zone-name keywords and their points, in the order they are tried: "head" wins over "neck" in a
// zone called "HeadNeck".
constexpr std::array<std::pair<std::string_view, float>, 9> kHitScores{{
    {"head", 100.0f},
    {"neck", 60.0f},
    {"chest", 60.0f},
    {"arm", 50.0f},
    {"hand", 20.0f},
    {"spine", 40.0f},
    {"thigh", 50.0f},
    {"calf", 30.0f},
    {"horselink", 20.0f},
}};

} // namespace

void TurnManager::AlterTurn(KorvelScripts::BodyPart* bodyPart) {
    if (bodyPart == nullptr) {
        return; // a miss or a timeout records nothing
    }
    RecordScore(playerTurn, GetScore(bodyPart->gameObject()->name()));
}

float TurnManager::GetScore(const std::string& boneName) {
    std::string lower = boneName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [keyword, score] : kHitScores) {
        if (lower.find(keyword) != std::string::npos) {
            return score;
        }
    }
    return 0.0f;
}

void TurnManager::RecordScore(bool isPlayer, float score) {
    if (isPlayer) {
        playerScore += score;
    } else {
        aiScore += score;
    }
}
