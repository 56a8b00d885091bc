/*
 * Tests the command line from both ends. The first half starts the built game as a child process
 * and judges it by exit code, printed text and the files it leaves; the second half calls
 * ParseGameOptions inside the test program and reads the fields it fills. Refused command lines
 * must end the process with 2, accepted ones with 0. Apart from --help, a process run gets a fresh
 * temporary data folder, so no saved state carries over from one case to the next.
 */
#include "app/GameOptions.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using hunt::test::GameProcess;

// The quotes belong to `named`: finding ' 5' with its leading space shows that the argument is
// reported exactly as given, untrimmed.
struct BadCommandLine {
    std::vector<std::string> arguments;
    std::string named; // what the message must name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadCommandLine; failures then list the arguments instead of raw bytes.
void PrintTo(const BadCommandLine& line, std::ostream* out) {
    for (const std::string& argument : line.arguments) {
        *out << '\'' << argument << "' ";
    }
}

class BadCommandLines : public ::testing::TestWithParam<BadCommandLine> {};

// Each bad command line stops before the game starts, says what is wrong and shows the usage.
TEST_P(BadCommandLines, ExitWithTwoNamingTheBadArgumentAndTheUsage) {
    hunt::test::TempFolder data;
    std::vector<std::string> arguments = {"--headless", "--data-dir", data.string()};
    // The case comes last, so a lone "--frames" really has nothing after it, and an empty
    // "--data-dir" is refused although a good one came before it.
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    std::string output;
    EXPECT_EQ(GameProcess::Run(arguments, output), 2) << output;
    EXPECT_NE(output.find(GetParam().named), std::string::npos) << output;
    EXPECT_NE(output.find("usage: hunt"), std::string::npos) << output;
    EXPECT_TRUE(data.Files().empty()) << "nothing was saved";
}

// The large numbers probe overflow: 2147483648 is one more than a signed 32-bit int holds, and
// 4294967299 is 2^32 + 3, which cut to 32 bits would become 3, a scene that the good cases accept.
INSTANTIATE_TEST_SUITE_P(App, BadCommandLines,
                         ::testing::Values(BadCommandLine{{"--frames", "99999999999"}, "'99999999999'"},
                                           BadCommandLine{{"--frames", "2147483648"}, "'2147483648'"},
                                           BadCommandLine{{"--frames", "-1"}, "'-1'"},
                                           BadCommandLine{{"--frames", "12x"}, "'12x'"},
                                           BadCommandLine{{"--frames", " 5"}, "' 5'"},
                                           BadCommandLine{{"--frames"}, "--frames needs a value"},
                                           BadCommandLine{{"--scene", "999"}, "'999'"},
                                           BadCommandLine{{"--scene", "-1"}, "'-1'"},
                                           BadCommandLine{{"--scene", "../../etc"}, "'../../etc'"},
                                           BadCommandLine{{"--scene", ""}, "--scene needs a value"},
                                           BadCommandLine{{"--scene", "4294967299"}, "'4294967299'"},
                                           BadCommandLine{{"--seed", "99999999999"}, "'99999999999'"},
                                           BadCommandLine{{"--seed", "-3"}, "'-3'"},
                                           BadCommandLine{{"--data-dir", ""}, "--data-dir needs a value"},
                                           BadCommandLine{{"--screenshot", ""}, "--screenshot needs a value"},
                                           BadCommandLine{{"--fast"}, "'--fast'"},
                                           BadCommandLine{{"extra"}, "'extra'"}),
                         // Test names from the arguments: "frames_99999999999".
                         [](const ::testing::TestParamInfo<BadCommandLine>& info) {
                             std::string name;
                             for (const std::string& argument : info.param.arguments) {
                                 for (char c : argument) {
                                     // GoogleTest allows only letters, digits and underscores
                                     // here, so {"--frames", "-1"} at index 2 becomes
                                     // "__frames__1_2". The cast is needed because isalnum is
                                     // undefined for negative char values.
                                     name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                                 }
                                 name += '_';
                             }
                             // The index keeps names apart when two argument lists reduce to the
                             // same characters.
                             return name + std::to_string(info.index);
                         });

TEST(GoodCommandLines, RunAndExitCleanly) {
    // The edges that must still pass: 4294967295 is the largest unsigned 32-bit seed, zero frames
    // is a valid run, and a scene may be a name, an index or left out.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "2", "--scene", "RenderTest", "--seed", "4294967295"},
        {"--frames", "0", "--scene", "90"},
        {"--frames", "3", "--scene", "3", "--seed", "0"},
        {"--frames", "3"},
    };
    for (const auto& extra : cases) {
        hunt::test::TempFolder data;
        std::vector<std::string> arguments = {"--headless", "--data-dir", data.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::string output;
        // at(1) is the frame count, used as a label, so a case needs at least two entries or this
        // throws.
        EXPECT_EQ(GameProcess::Run(arguments, output), 0) << extra.at(1) << "\n" << output;
    }
    std::string help;
    EXPECT_EQ(GameProcess::Run({"--help"}, help), 0);
    for (const char* flag :
         {"--headless", "--frames N", "--scene NAME|INDEX", "--seed N", "--screenshot PATH"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
}

} // namespace

namespace hunt {
namespace {

bool Parse(std::vector<std::string> args, GameOptions& options, std::string& error) {
    // The name goes in before any pointer is taken, because inserting moves the strings and would
    // leave earlier pointers dangling. The pointers in argv last only as long as this by-value
    // copy of the arguments.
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

    // A fresh object, so the values below are defaults and not leftovers of the first parse.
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
        // A refused size must leave the default in place: "99999x720" may not store its width
        // before failing.
        EXPECT_EQ(options.width, 1280) << bad;
    }
    GameOptions options;
    std::string error;
    EXPECT_FALSE(Parse({"--size"}, options, error));
}

} // namespace
} // namespace hunt
