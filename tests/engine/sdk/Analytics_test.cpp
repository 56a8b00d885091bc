/*
 * Checks that logged analytics events are kept in memory in call order and written to a log file,
 * and that the dependency check answers through its callback in a later frame.
 */
#include "engine/sdk/Analytics.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {
using AnalyticsTests = hunt::test::EngineFixture;
}

TEST_F(AnalyticsTests, EventsAreKeptInOrderAndAppendedToTheLocalLog) {
    Analytics::LogEvent("ClubHunt_Levels_1_Start");
    Analytics::LogEvent("weapon_bought", "price", 500LL);
    Analytics::LogEvent("skin", "name", std::string("Sniper_1_Skelton"));
    ASSERT_EQ(Analytics::events().size(), 3u);
    EXPECT_EQ(Analytics::events()[0].name, "ClubHunt_Levels_1_Start");
    EXPECT_EQ(Analytics::Count("weapon_bought"), 1);
    // The file is read while the engine is still running, so each event must have reached the disk
    // by the time LogEvent returns.
    std::ifstream in(dataFolder_.path() / "analytics.log");
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("\"price\":500"), std::string::npos);
}

TEST_F(AnalyticsTests, DependencyCheckAnswersOnTheNextFrame) {
    std::vector<DependencyStatus> answers;
    Analytics::CheckAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty());
    Frames(1);
    // Changed only after the first answer has arrived, so the two answers can be told apart.
    Analytics::SetDependencyStatus(DependencyStatus::UnavailableMissing);
    Analytics::CheckAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
    Frames(1);
    EXPECT_EQ(answers, (std::vector<DependencyStatus>{DependencyStatus::Available,
                                                      DependencyStatus::UnavailableMissing}));
}
