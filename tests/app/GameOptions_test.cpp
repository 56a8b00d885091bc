#include "app/GameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hunt {
namespace {

bool Parse(std::vector<std::string> args, GameOptions& options, std::string& error) {
    args.insert(args.begin(), "hunt");
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    return ParseGameOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(GameOptions, SizeSetsTheWindowAndUnpacedLiftsThePacing) {
    GameOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--size", "854x480", "--unpaced"}, options, error)) << error;
    EXPECT_EQ(options.width, 854);
    EXPECT_EQ(options.height, 480);
    EXPECT_TRUE(options.unpaced);

    GameOptions defaults;
    ASSERT_TRUE(Parse({}, defaults, error));
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
    EXPECT_FALSE(defaults.unpaced);
}

TEST(GameOptions, BadSizesAreRefused) {
    for (const char* bad :
         {"1280", "x720", "1280x", "0x720", "1280x-1", "12a0x720", "99999x720", "1280x720x2"}) {
        GameOptions options;
        std::string error;
        EXPECT_FALSE(Parse({"--size", bad}, options, error)) << bad;
        EXPECT_NE(error.find("--size"), std::string::npos) << bad;
        EXPECT_EQ(options.width, 1280) << bad;
    }
    GameOptions options;
    std::string error;
    EXPECT_FALSE(Parse({"--size"}, options, error));
}

} // namespace
} // namespace hunt
