/*
 * Checks how a set of missions keeps its progress: number passed, selected index and unlocked
 * state. Setters force values into range, whereas loading takes whatever is stored, and a bad
 * index is only corrected when it is used. Several tests therefore write to the save store
 * directly, load, and then look at the set. The last test runs the same kind of progress through a
 * mode, which brings it back from its saved record.
 */
#include "engine/assets/Resources.h"
#include "engine/storage/SaveGame.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_Mode.h"
#include "tests/framework/FrameworkFixture.h"

#include <limits>
#include <string>

namespace {

using KorvelScripts::SO_Levels;

class SO_LevelsTest : public hunt::test::FrameworkFixture {
protected:
    SO_Levels& Club() { return *engine::Resources::Load<SO_Levels>("ClubHunt_Levels"); }
};

TEST_F(SO_LevelsTest, SettersClampLoadingDoesNot) {
    SO_Levels& set = Club();
    int count = static_cast<int>(set.SoLevels.size());
    struct Case {
        int asked;
        int passed;
    };
    // The passed number may equal the count, meaning that everything is done, while the selected
    // index below stops at count - 1. The plain case of 5 relies on the set having at least five
    // missions.
    for (Case c : {Case{count, count}, Case{count + 1, count}, Case{-1, 0}, Case{5, 5}}) {
        set.SetLevelsPassed(c.asked);
        EXPECT_EQ(set.LevelsPassed(), c.passed) << c.asked;
    }
    set.SetSelectedLevelIndex(count);
    EXPECT_EQ(set.SelectedLevelIndex(), count - 1);
    EXPECT_EQ(set.SoLevel.get(), set.SoLevels.back().get());
    set.SetSelectedLevelIndex(-3);
    EXPECT_EQ(set.SoLevel.get(), set.SoLevels.front().get());

    // Writing to the store goes around the clamping setter. The load keeps count + 10 as it is,
    // and completion still holds for a number above the count.
    engine::SaveGame::Save(set.key + "levelsPassed", count + 10);
    set.FncLoadData();
    EXPECT_EQ(set.levelsPassed, count + 10);
    EXPECT_TRUE(set.AreLevelsCompleted());
}

TEST_F(SO_LevelsTest, ALoadedMissionIndexOutOfRangeFallsBackToTheFirstMissionWhereUsed) {
    SO_Levels& set = Club();
    int count = static_cast<int>(set.SoLevels.size());
    for (int stored :
         {count, count + 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(stored);
        // Starting from mission 3 makes sure that the first mission seen below comes from the
        // fallback and was not simply selected already.
        set.SetSelectedLevelIndex(3);
        engine::SaveGame::Save(set.key + "selectedLevelIndex", stored);
        set.FncLoadData();
        // Cleared after the load, so the single warning counted below belongs to the checked
        // access.
        log_.Clear();
        EXPECT_EQ(set.CheckedSelectedLevelIndex(), 0);
        EXPECT_EQ(set.SoLevel.get(), set.SoLevels.front().get());
        EXPECT_EQ(log_.Count(engine::LogLevel::Warning, std::to_string(stored)), 1);
        // Mended where it was used, so the next save does not keep the bad value.
        set.FncSaveData();
        // The fallback of -5 tells a stored 0 from a missing entry.
        EXPECT_EQ(engine::SaveGame::Load<int>(set.key + "selectedLevelIndex", -5), 0);
    }
    // Both ends of the valid range are accepted unchanged and without a warning.
    for (int stored : {0, count - 1}) {
        set.SetSelectedLevelIndex(1);
        engine::SaveGame::Save(set.key + "selectedLevelIndex", stored);
        set.FncLoadData();
        log_.Clear();
        EXPECT_EQ(set.CheckedSelectedLevelIndex(), stored);
        EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
    }
}

TEST_F(SO_LevelsTest, SavesUnderItsKeyAndResetsToItsStartState) {
    SO_Levels& set = Club();
    ASSERT_TRUE(set.unlockedFromGameStart);
    set.SetLevelsPassed(3);
    set.SetSelectedLevelIndex(2);
    set.SetIsUnlocked(false);
    set.FncSaveData();
    // The key and the field name are joined with no separator, so ClubHunt_Levels and levelsPassed
    // give this identifier. Changing either part would orphan progress that is already saved.
    EXPECT_EQ(engine::SaveGame::Load<int>("ClubHunt_LevelslevelsPassed"), 3);
    EXPECT_EQ(engine::SaveGame::Load<int>("ClubHunt_LevelsselectedLevelIndex"), 2);
    EXPECT_FALSE(engine::SaveGame::Load<bool>("ClubHunt_LevelsisUnlocked", true));

    set.FncResetData();
    // The set was locked and saved as locked, yet reset unlocks it again because
    // unlockedFromGameStart is set.
    EXPECT_TRUE(set.IsUnlocked());
    EXPECT_EQ(set.LevelsPassed(), 0);
    EXPECT_EQ(set.SelectedLevelIndex(), 0);
    EXPECT_FALSE(set.AreLevelsCompleted());
    // Resetting a set also removes its stored entries, unlike a single level, whose saved flag
    // survives a reset.
    EXPECT_TRUE(engine::SaveGame::StoredKeys().empty());
}

TEST_F(SO_LevelsTest, InlineMissionsBecomeAssetsByName) {
    SO_Levels& set = Club();
    EXPECT_EQ(engine::Resources::Load<KorvelScripts::SO_Level>("ClubHunt_Levels_01"),
              set.SoLevels.front().get());
    EXPECT_EQ(set.SoLevel.get(), set.SoLevels.front().get());
}

TEST_F(SO_LevelsTest, ModeKeepsItsProgressAsOneRecord) {
    auto* level = engine::Resources::Add("Mode_Level", std::make_unique<KorvelScripts::SO_Level>());
    auto* mode = engine::Resources::Add("Test_Mode", std::make_unique<KorvelScripts::SO_Mode>());
    mode->key = "TestMode";
    // Listing one level twice gives a count of 2, so 5 passed becomes 2 and index 9 becomes 1.
    mode->SoLevels = {level, level};
    mode->SetLevelsPassed(5);
    EXPECT_EQ(mode->LevelsPassed(), 2);
    mode->SetSelectedLevelIndex(9);
    EXPECT_EQ(mode->SelectedLevelIndex(), 1);
    mode->SetIsUnlocked(true);
    mode->FncSaveData();
    // The reset clears only the mode in memory; the record saved just before it survives and is
    // loaded back.
    mode->FncResetData();
    EXPECT_FALSE(mode->IsUnlocked());
    mode->FncLoadData();
    EXPECT_TRUE(mode->IsUnlocked());
    EXPECT_EQ(mode->LevelsPassed(), 2);
    EXPECT_TRUE(mode->AreLevelsCompleted());
}

} // namespace
