#include "framework/SO_Level.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/SaveGame.h"
#include "framework/SO_Animal.h"
#include "framework/SO_MapSettings.h"

#include <algorithm>
#include <limits>

namespace KorvelScripts {
namespace {
constexpr const char* kIsLevelUnlocked = "isLevelUnlocked";
constexpr const char* kIsLevelPassed = "isLevelPassed";
// The most targets of one kind a mission can ask for: more creatures than any map holds.
constexpr int kMaxTargetCount = 999;
} // namespace

void SO_Level::ClsTargets::Read(engine::AssetReader& in) {
    in.Field("SoAnimal", SoAnimal);
    in.Field("TargetCount", TargetCount, 0, kMaxTargetCount);
}

int SO_Level::TotalAnimalsCount() const {
    int total = 0;
    for (const ClsTargets& target : Targets) {
        total += target.TargetCount;
    }
    return total;
}

std::string SO_Level::FillPlaceholders(const std::string& text) const {
    // Each '_' takes the count of the target at the running position; the position advances per
    // '_' and stays on the last target, so extra placeholders repeat the last count. A count of
    // 10 or more is written in full (the text then grows) rather than losing the text.
    if (text.find('_') == std::string::npos) {
        return text;
    }
    if (Targets.empty()) {
        engine::Log::Warningf("level '{}' has a '_' placeholder but no targets; the text stays as written",
                              name());
        return text;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    for (char c : text) {
        if (c != '_') {
            out.push_back(c);
            continue;
        }
        out += std::to_string(Targets[position].TargetCount);
        position = std::min(position + 1, Targets.size() - 1);
    }
    return out;
}

std::string SO_Level::ObjectiveNew() const {
    if (Objectives.empty()) {
        return {};
    }
    return FillPlaceholders(Objectives.front());
}

std::string SO_Level::DescriptionNew() const {
    return FillPlaceholders(Description);
}

void SO_Level::CopySoAnimalToArray() {
    if (Targets.empty()) {
        Targets.resize(1);
    }
}

void SO_Level::FncLoadData() {
    isLevelUnlocked = engine::SaveGame::Load<bool>(kIsLevelUnlocked, false);
    isLevelPassed = engine::SaveGame::Load<bool>(kIsLevelPassed, false);
}

void SO_Level::FncSaveData() {
    engine::SaveGame::Save(kIsLevelUnlocked, isLevelUnlocked);
    engine::SaveGame::Save(kIsLevelPassed, isLevelPassed);
}

void SO_Level::FncResetData() {
    isLevelUnlocked = false;
    isLevelPassed = false;
}

void SO_Level::Read(engine::AssetReader& in) {
    in.Field("DefaultSoAnimal", DefaultSoAnimal);
    in.Field("Targets", Targets);
    in.Field("Reward", Reward, 0, std::numeric_limits<int>::max());
    in.Field("Objectives", Objectives);
    in.Field("Description", Description);
    in.Field("TimeBased", TimeBased);
    in.Field("TotalTime", TotalTime, 0.0f, std::numeric_limits<float>::max());
    in.Field("SoMapSettings", SoMapSettings);
    in.Field("GroundTexture", GroundTexture);
    in.Field("WaterTexture", WaterTexture);
    in.Field("WaterTextureId", WaterTextureId);
    in.Field("isLevelUnlocked", isLevelUnlocked);
    in.Field("isLevelPassed", isLevelPassed);
}

} // namespace KorvelScripts
