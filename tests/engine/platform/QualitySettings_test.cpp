/*
 * Checks that a quality level is an index into a list of names, is kept in range when the level or
 * the list changes, and returns to its starting value on a restart.
 */
#include "engine/platform/QualitySettings.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::QualitySettings;

using QualitySettingsTest = hunt::test::EngineFixture;

TEST_F(QualitySettingsTest, LevelsAreClampedToTheListAndLastForTheRun) {
    EXPECT_EQ(QualitySettings::names(),
              (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
    const int start = QualitySettings::GetQualityLevel();
    EXPECT_EQ(QualitySettings::names().at(start), "Medium");

    // Pairs of requested and resulting level. Six names make 0 to 5 valid, so -1 becomes 0, and 6
    // and 1000 become 5.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {5, 5}, {3, 3}, {-1, 0}, {6, 5}, {1000, 5}};
    for (auto [asked, chosen] : cases) {
        QualitySettings::SetQualityLevel(asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), chosen) << asked;
    }
    QualitySettings::SetQualityLevel(1, false);
    EXPECT_FALSE(QualitySettings::State().lastChangeAppliedExpensive());

    QualitySettings::State().SetNames({"Low", "High"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // An empty list is replaced by one "Default" name, so level 1 no longer fits and drops to 0.
    QualitySettings::State().SetNames({});
    EXPECT_EQ(QualitySettings::names(), std::vector<std::string>{"Default"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    Restart();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), start);
}
