#include "tests/e2e/HuntFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/ImageCodec.h"
#include "framework/SO_Level.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"
#include "levels/TextTyper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace hunt::test {
namespace {

struct MapCase {
    // The picture's name.
    const char* label;
    // The map, and a mission of a set that plays on it.
    const char* map;
    const char* set;
    int mission;
    bool night;
};

// Each map of the gameplay scenes as the hunter sees it at the start of a mission, drawn by the GL
// back end offscreen and kept in the build folder ("screenshots").
class MapScreens : public HuntFixture, public ::testing::WithParamInterface<MapCase> {
protected:
    void SetUp() override {
        if (!OpenWindow(640, 360)) {
            GTEST_SKIP() << "no offscreen display or OpenGL ES 3.0 context here";
        }
        folder_ = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder_);
    }

    // Mean brightness (0..255) of the rows from `from` to `to` (shares of the height, from the bottom).
    static float Brightness(const engine::PixelImage& image, float from, float to) {
        double sum = 0.0;
        int n = 0;
        for (int y = static_cast<int>(from * image.height); y < static_cast<int>(to * image.height); ++y) {
            for (int x = 0; x < image.width; ++x) {
                const engine::Color32& c = image.pixels[static_cast<std::size_t>(y * image.width + x)];
                sum += (c.r + c.g + c.b) / 3.0;
                ++n;
            }
        }
        return n > 0 ? static_cast<float>(sum / n) : 0.0f;
    }
    static std::size_t Colours(const engine::PixelImage& image) {
        std::set<int> seen;
        for (const engine::Color32& c : image.pixels) {
            seen.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
        return seen.size();
    }

    std::filesystem::path folder_;
};

TEST_P(MapScreens, TheMapIsDrawnWithItsOwnSkyAndLight) {
    const MapCase& c = GetParam();
    StartLevel(c.set, c.mission);
    Briefing().letterPause = 0.0f; // no need to read it
    ASSERT_EQ(State().SelectedSoLevel()->SoMapSettings->name(), c.map);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    // Out over the clearing, a little above the horizon.
    engine::Transform* rig = Rig().transform();
    AimAt(rig->position() + rig->forward() * 100.0f + engine::Vector3(0.0f, 8.0f, 0.0f));
    Seconds(0.5f);
    engine::PixelImage image = Screenshot(folder_ / (std::string(c.label) + ".png"));
    ASSERT_GT(image.width, 0);
    EXPECT_GT(Colours(image), 64u) << "more than a flat picture";
    float sky = Brightness(image, 0.7f, 1.0f);
    float ground = Brightness(image, 0.05f, 0.35f);
    if (c.night) {
        EXPECT_LT(sky, 70.0f) << "a night sky";
        EXPECT_LT(ground, 60.0f) << "dark ground";
    } else {
        EXPECT_GT(sky, 110.0f) << "a day sky";
        EXPECT_GT(ground, 50.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMap, MapScreens,
    ::testing::Values(MapCase{"ForestDay", "Map_Forest_Day", "Adventure_Levels", 1, false},
                      MapCase{"ForestNight", "Map_Forest_Night", "Adventure_Levels", 5, true},
                      MapCase{"MountainDay", "Map_Mountain_Day", "Adventure_Levels", 4, false},
                      MapCase{"MountainNight", "Map_Mountain_Night", "Adventure_Levels", 8, true},
                      MapCase{"SavannaDay", "Map_Savanna_Day", "Adventure_Levels", 7, false},
                      MapCase{"SavannaNight", "Map_Savanna_Night", "Adventure_Levels", 13, true},
                      MapCase{"BirdHuntFarm", "Map_Savanna_Day", "BirdHunt_Levels", 1, false},
                      MapCase{"ChristmasSnowyForest", "Map_Mountain_Day", "Christmas_Levels", 1, false}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.label); });

} // namespace
} // namespace hunt::test
