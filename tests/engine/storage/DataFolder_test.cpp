/*
 * Checks how the folder for saved data is chosen and made. Sources are tried in a fixed order: the
 * configured folder, HUNT_DATA_DIR, XDG_DATA_HOME and at last HOME. Resolving also creates the
 * folder, so the tests point each source into a temporary one. A folder that cannot be created
 * leads to a warning, and its path is still returned.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using hunt::test::ScopedEnvironment;

namespace {

// An empty dataFolder means none was configured, which lets the environment decide.
engine::EngineConfig Config(std::string dataFolder, std::string game = "hunt") {
    engine::EngineConfig config;
    config.dataFolder = std::move(dataFolder);
    config.gameName = std::move(game);
    return config;
}

} // namespace

TEST(DataFolder, ChoosesConfigThenEnvironmentThenXdgThenHome) {
    hunt::test::TempFolder temp;
    const auto root = temp.path();
    // HOME is redirected for the whole test, since Resolve creates folders and must not do so in
    // the real home.
    ScopedEnvironment home("HOME", (root / "home").c_str());

    {
        ScopedEnvironment data("HUNT_DATA_DIR", (root / "env").c_str());
        ScopedEnvironment xdg("XDG_DATA_HOME", (root / "xdg").c_str());
        EXPECT_EQ(engine::DataFolder::Resolve(Config((root / "flag").string())), root / "flag");
        // The configured folder and HUNT_DATA_DIR are used as given; the game's name is added just
        // below the two general locations.
        EXPECT_EQ(engine::DataFolder::Resolve(Config("")), root / "env");
    }
    {
        ScopedEnvironment data("HUNT_DATA_DIR", nullptr);
        ScopedEnvironment xdg("XDG_DATA_HOME", (root / "xdg").c_str());
        EXPECT_EQ(engine::DataFolder::Resolve(Config("", "deerhunt")), root / "xdg" / "deerhunt");
    }
    {
        // The XDG rules ignore a relative XDG_DATA_HOME, and an unset one.
        ScopedEnvironment data("HUNT_DATA_DIR", nullptr);
        ScopedEnvironment xdg("XDG_DATA_HOME", "relative/path");
        EXPECT_EQ(engine::DataFolder::Resolve(Config("", "deerhunt")), root / "home/.local/share/deerhunt");
        // Laid over the relative value set above, so both unusable forms fall through to HOME.
        ScopedEnvironment unset("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(engine::DataFolder::Resolve(Config("")), root / "home/.local/share/hunt");
    }
}

TEST(DataFolder, CreatesTheFolderOnDemand) {
    hunt::test::TempFolder temp;
    // Three levels that do not exist yet, so the parents have to be made as well.
    auto folder = temp.path() / "a" / "b" / "c";
    ASSERT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(engine::DataFolder::Resolve(Config(folder.string())), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    engine::Engine engine(Config((temp.path() / "current").string()));
    // Path takes no configuration; it answers for the engine created above.
    EXPECT_EQ(engine::DataFolder::Path(), temp.path() / "current");
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "current"));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsReportedNotFatal) {
    hunt::test::TempFolder temp;
    std::filesystem::path file = temp.path() / "file";
    { std::ofstream(file) << "x"; }
    engine::LogCapture log;
    // The parent is a regular file, so no folder can be created beneath it.
    EXPECT_EQ(engine::DataFolder::Resolve(Config((file / "inside").string())), file / "inside");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, (file / "inside").string()), 1);
}
