#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace KorvelScripts {

class SO_Animal;
class SO_MapSettings;

// One mission: its targets by animal type, reward, objective and briefing texts, time limit and map.
class SO_Level : public engine::DataAsset {
public:
    // One target entry: how many animals of one type the mission asks for.
    struct ClsTargets {
        engine::Ref<SO_Animal> SoAnimal;
        int TargetCount = 0;

        void Read(engine::AssetReader& in);
    };

    // Animal type the editor copies into an empty target list.
    engine::Ref<SO_Animal> DefaultSoAnimal;
    // The mission's targets.
    std::vector<ClsTargets> Targets;
    // The level's own reward (pass reward and per-animal reward when the global defaults are off).
    int Reward = 100;
    // Objective texts; the first is the in-level objective, '_' stands for a target count.
    std::vector<std::string> Objectives;
    // The level-list description, with the same '_' placeholders.
    std::string Description;
    // Is this level based on time? Time based levels must be completed within the given time or the level
    // fails.
    bool TimeBased = false;
    // Seconds allowed when `TimeBased`.
    float TotalTime = 0.0f;
    // The map set-up of the mission.
    engine::Ref<SO_MapSettings> SoMapSettings;
    // Ground and water textures the map set-up applies when present.
    engine::Ref<engine::Texture2D> GroundTexture;
    engine::Ref<engine::Texture2D> WaterTexture;
    // Water texture number; read by nothing.
    int WaterTextureId = 0;
    // The level's own saved flags (the global save order does not visit them).
    bool isLevelUnlocked = false;
    bool isLevelPassed = false;

    // The sum of the target counts.
    int TotalAnimalsCount() const;
    // The first objective with its placeholders filled (empty when the level has no objective).
    std::string ObjectiveNew() const;
    // The description with its placeholders filled.
    std::string DescriptionNew() const;
    // Gives an empty target list one empty entry (the editor command "Copy DefaultSoAnimal to Array").
    void CopySoAnimalToArray();

    // Loads "isLevelUnlocked" and "isLevelPassed" (false when absent).
    void FncLoadData();
    // Saves the two flags under the same identifiers.
    void FncSaveData();
    // Both flags back to false.
    void FncResetData();

    void Read(engine::AssetReader& in) override;

private:
    // Puts each '_' of `text` in place of the count of the target at its position (see the .cpp).
    std::string FillPlaceholders(const std::string& text) const;
};

} // namespace KorvelScripts
