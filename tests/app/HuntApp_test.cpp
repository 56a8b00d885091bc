#include "content/Content.h"
#include "content/RequiredAssets.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/render/ImageCodec.h"
#include "engine/storage/TextFile.h"
#include "tests/app/GameProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

using hunt::test::GameProcess;

// Whether the game has run its first-run set-up (the preference it sets last is on disk).
bool FirstRunDone(const std::filesystem::path& data) {
    // Read as text: a store opened here would tidy the folder under the running game.
    engine::TextFile::ReadResult read = engine::TextFile::Read(data / "prefs.json");
    if (read.status != engine::TextFile::Status::Ok) {
        return false;
    }
    nlohmann::json prefs = nlohmann::json::parse(read.text, nullptr, false);
    return prefs.is_object() && prefs.value("FirstGameRun", nlohmann::json::object()).value("int", 0) == 1;
}

// SIGINT and SIGTERM are the quit notice of a headless run: the game saves and exits cleanly.
TEST(HuntApp, QuitSignalsSaveAndExitCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        hunt::test::TempFolder data;
        GameProcess game({"--headless", "--data-dir", data.string(), "--frames", "100000"});
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!FirstRunDone(data.path()) && std::chrono::steady_clock::now() < until) {
            game.WaitForOutput("never printed", 0.05);
        }
        ASSERT_TRUE(FirstRunDone(data.path())) << game.output();
        // Nothing saves while the hunt runs, so only the quit-save can bring this file back.
        auto coins = data.path() / "saves" / "MoneyInBank.json";
        ASSERT_TRUE(std::filesystem::remove(coins));
        game.Signal(signal);
        EXPECT_EQ(game.Wait(), 0) << game.output();
        EXPECT_NE(game.output().find("quitting on signal " + std::to_string(signal)), std::string::npos)
            << game.output();
        EXPECT_TRUE(std::filesystem::is_regular_file(coins)) << "the quit-save ran";
    }
}

// A headless run asked for a screenshot draws offscreen and writes a real picture.
TEST(HuntApp, HeadlessScreenshotsAreDrawnOffscreen) {
    hunt::test::TempFolder data;
    const std::string scenes[] = {"RenderTest", ""};
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene.empty() ? "the start" : scene);
        auto folder = std::filesystem::current_path() / "hunt-screenshots";
        std::filesystem::create_directories(folder);
        auto png = folder / ("headless-" + (scene.empty() ? std::string("start") : scene) + ".png");
        std::filesystem::remove(png);
        std::vector<std::string> arguments = {"--headless", "--data-dir",   data.string(), "--frames",
                                              "12",         "--screenshot", png.string()};
        if (!scene.empty()) {
            arguments.insert(arguments.end(), {"--scene", scene});
        }
        std::string output;
        ASSERT_EQ(GameProcess::Run(arguments, output), 0) << output;
        engine::PixelImage image;
        std::string error;
        ASSERT_TRUE(engine::ImageCodec::DecodeFile(png, image, error)) << error << "\n" << output;
        std::set<std::uint32_t> colours;
        for (const engine::Color32& c : image.pixels) {
            colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 |
                           c.b);
        }
        EXPECT_GT(colours.size(), 20u) << "more than a flat colour";
    }
    // A screenshot that cannot be written is a failure, not a success.
    std::ofstream(data.path() / "a file") << "x";
    std::string output;
    EXPECT_EQ(GameProcess::Run({"--headless", "--data-dir", data.string(), "--frames", "2", "--scene",
                                "RenderTest", "--screenshot", (data.path() / "a file" / "x.png").string()},
                               output),
              1)
        << output;
}

// Where no GL context can be made, a headless screenshot run refuses at once and says why.
TEST(HuntApp, AHeadlessScreenshotWithoutDrawingRefusesClearly) {
    hunt::test::TempFolder data;
    hunt::test::ScopedEnvironment noEgl("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so");
    auto png = data.path() / "x.png";
    std::string output;
    EXPECT_EQ(GameProcess::Run({"--headless", "--data-dir", data.string(), "--frames", "100000", "--scene",
                                "RenderTest", "--screenshot", png.string()},
                               output),
              1)
        << output;
    EXPECT_NE(output.find("--screenshot " + png.string() + ": no OpenGL ES 3.0 context"), std::string::npos)
        << output;
    EXPECT_FALSE(std::filesystem::exists(png));
}

class RequiredAssets : public hunt::test::EngineFixture {};

TEST_F(RequiredAssets, AMissingGlobalStateAssetIsNamedWithItsFolder) {
    hunt::content::RegisterAll();
    std::string error;
    EXPECT_TRUE(hunt::content::LoadRequiredAssets(error)) << error;

    Restart();
    hunt::test::TempFolder emptyContent;
    engine().assets().SetRoot(emptyContent.path());
    hunt::content::RegisterAll();
    EXPECT_FALSE(hunt::content::LoadRequiredAssets(error));
    EXPECT_NE(error.find("SO_MainManager.json"), std::string::npos) << error;
    EXPECT_NE(error.find(emptyContent.string()), std::string::npos) << error;
}

} // namespace
