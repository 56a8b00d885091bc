/*
 * Covers how a level turns its target list into text and totals, and how its own flags are stored.
 * Levels are built in memory by the fixture's helper, so each case controls the counts and the
 * source text. The same counts feed the placeholder texts and the animal total. Flags go through
 * the save store under fixed identifiers that don't contain the level's name.
 */
#include "engine/assets/Resources.h"
#include "engine/storage/SaveGame.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Level.h"
#include "tests/framework/FrameworkFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using KorvelScripts::SO_Animal;
using KorvelScripts::SO_Level;

class SO_LevelTest : public hunt::test::FrameworkFixture {
protected:
    // Builds a new level on each call, so targets never pile up between cases. All targets share
    // one animal and differ only in count. The second objective is there to show that ObjectiveNew
    // works from the first entry.
    SO_Level& LevelWith(std::vector<int> counts, std::string objective, std::string description = {}) {
        auto* level = engine::Resources::Add("Test_Level", std::make_unique<SO_Level>());
        auto* animal = engine::Resources::Add("Test_Animal", std::make_unique<SO_Animal>());
        for (int count : counts) {
            level->Targets.push_back({animal, count});
        }
        level->Objectives = {std::move(objective), "a second objective"};
        level->Description = std::move(description);
        return *level;
    }
};

TEST_F(SO_LevelTest, PlaceholdersTakeTheTargetCountsInOrder) {
    struct Case {
        std::vector<int> counts;
        std::string source;
        std::string filled;
    };
    const Case cases[] = {
        {{3, 2}, "Hunt _ deer and _ bears", "Hunt 3 deer and 2 bears"},
        {{3, 2}, "_ then _ then _", "3 then 2 then 2"}, // beyond the last target the last count repeats
        {{4}, "No placeholder here", "No placeholder here"},
        {{4}, "", ""},
        {{0}, "Hunt _", "Hunt 0"},
        {{12, 3}, "Hunt _ wolves and _ bears", "Hunt 12 wolves and 3 bears"}, // written in full
    };
    // Each source is used as objective and as description, since both must be filled by the same
    // rule: with counts 12 and 3, the first underscore becomes the whole number 12 and the second
    // becomes 3.
    for (const Case& c : cases) {
        SO_Level& level = LevelWith(c.counts, c.source, c.source);
        EXPECT_EQ(level.ObjectiveNew(), c.filled) << c.source;
        EXPECT_EQ(level.DescriptionNew(), c.filled) << c.source;
    }
}

TEST_F(SO_LevelTest, PlaceholderWithoutTargetsStaysAsWritten) {
    SO_Level& level = LevelWith({}, "Hunt _ deer");
    EXPECT_EQ(level.ObjectiveNew(), "Hunt _ deer");
    // One call with no targets logs one warning, so this count has to be read before ObjectiveNew
    // runs again.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "no targets"), 1);
    level.Objectives.clear();
    EXPECT_EQ(level.ObjectiveNew(), "");
}

TEST_F(SO_LevelTest, TotalAnimalsCountSumsTheTargets) {
    EXPECT_EQ(LevelWith({}, "").TotalAnimalsCount(), 0);
    EXPECT_EQ(LevelWith({2, 1, 4}, "").TotalAnimalsCount(), 7);
}

TEST_F(SO_LevelTest, CopySoAnimalToArrayFillsOnlyAnEmptyList) {
    SO_Level& empty = LevelWith({}, "");
    empty.CopySoAnimalToArray();
    ASSERT_EQ(empty.Targets.size(), 1u);
    // The added entry holds no animal, because the helper only puts animals into Targets.
    EXPECT_FALSE(empty.Targets[0].SoAnimal);
    SO_Level& full = LevelWith({1, 2}, "");
    full.CopySoAnimalToArray();
    EXPECT_EQ(full.Targets.size(), 2u);
}

TEST_F(SO_LevelTest, OwnFlagsUseTheFixedIdentifiers) {
    SO_Level& level = LevelWith({1}, "");
    level.isLevelUnlocked = true;
    level.FncSaveData();
    EXPECT_TRUE(engine::SaveGame::Load<bool>("isLevelUnlocked"));
    // The fallback passed here is true, so reading false proves that the save wrote this flag as
    // well.
    EXPECT_FALSE(engine::SaveGame::Load<bool>("isLevelPassed", true));
    level.FncResetData();
    EXPECT_FALSE(level.isLevelUnlocked);
    level.FncLoadData();
    EXPECT_TRUE(level.isLevelUnlocked);
}

} // namespace
