#include "tests/e2e/HuntFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/ImageCodec.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveGame.h"
#include "framework/MainManager.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Scene.h"
#include "levels/LevelsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>
#include <string>

namespace hunt::test {
namespace {

// A saved mission index that names no mission of its set (a damaged or foreign save) opens the
// set's first mission, drawn by the GL back end offscreen; the bad value is not saved back.
class SavedLevelIndex : public HuntFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        if (!OpenWindow()) {
            GTEST_SKIP() << "no offscreen display or OpenGL ES 3.0 context here";
        }
    }
};

TEST_P(SavedLevelIndex, OutOfRangeOpensTheFirstMissionAndDrawsIt) {
    const std::string identifier = "ClubHunt_LevelsselectedLevelIndex";
    engine::PlayerPrefs::SetInt("FirstGameRun", 1);
    engine::SaveGame::Save("MoneyInBank", 4321);
    engine::SaveGame::Save(identifier, GetParam());

    // The saved progress loads as at start, then the selected set's level opens.
    engine::GameObject::Create("Boot")->AddComponent<KorvelScripts::MainManager>();
    Frames(1);
    ASSERT_EQ(Set().selectedLevelIndex, GetParam()) << "loading keeps the stored value";
    log_.Clear();
    engine::SceneManager::LoadScene(State().SelectedSoScene()->BuildIndex);
    Frames(2); // the load at the end of the first frame, the level's start in the second

    EXPECT_EQ(Set().selectedLevelIndex, 0);
    EXPECT_EQ(Set().SoLevel.get(), Set().SoLevels.front().get());
    ASSERT_TRUE(KorvelScripts::LevelsManager::instance);
    EXPECT_EQ(KorvelScripts::LevelsManager::instance->levelId, 0);
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning, identifier), 1);
    EXPECT_EQ(State().MoneyInBank, 4321);

    Frames(3);
    auto folder = std::filesystem::current_path() / "hunt-screenshots";
    std::filesystem::create_directories(folder);
    auto png = folder / ("saved-level-index-" + std::to_string(GetParam()) + ".png");
    engine::PixelImage image = Screenshot(png);
    ASSERT_FALSE(image.pixels.empty());
    std::set<std::uint32_t> colours;
    int dark = 0;
    for (const engine::Color32& c : image.pixels) {
        colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
        dark += c.r < 16 && c.g < 16 && c.b < 16 ? 1 : 0;
    }
    EXPECT_GT(colours.size(), 50u) << "more than a flat colour";
    EXPECT_LT(dark, static_cast<int>(image.pixels.size()) / 2) << "not a black screen";

    State().FncSaveData();
    EXPECT_EQ(engine::SaveGame::Load<int>(identifier, -5), 0) << "the bad value is not saved back";
}

INSTANTIATE_TEST_SUITE_P(Damaged, SavedLevelIndex,
                         ::testing::Values(30, -1, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max()));

} // namespace
} // namespace hunt::test
