#include "engine/storage/PreferenceStore.h"

#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public hunt::test::EngineFixture {
protected:
    std::filesystem::path File() const { return dataFolder_.path() / "prefs.json"; }
    void WriteRaw(const std::string& content) { std::ofstream(File(), std::ios::binary) << content; }
    int Warnings(std::string_view text = {}) const { return log_.Count(LogLevel::Warning, text); }
};

} // namespace

TEST_F(PreferenceStoreTest, TypedValuesPersistAcrossARestart) {
    PlayerPrefs::SetInt("FirstGameRun", 1);
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("volume", 0.35f);
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("consent", "granted ✓ \"quoted\"\n");
    PlayerPrefs::SetString("empty", "");

    Restart();

    EXPECT_TRUE(PlayerPrefs::HasKey("FirstGameRun"));
    EXPECT_EQ(PlayerPrefs::GetInt("FirstGameRun"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetString("consent"), "granted ✓ \"quoted\"\n");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("never set"));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(PreferenceStoreTest, ReadingAKeyAsAnotherKindGivesTheDefault) {
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "7");
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("s"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("s"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);

    // Setting another kind replaces the key's kind.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
}

TEST_F(PreferenceStoreTest, EveryChangeIsOnDiskWithoutASave) {
    PlayerPrefs::SetInt("FirstGameRun", 1);
    PlayerPrefs::SetFloat("Sensitivity", 0.5f);
    // A second reader of the same file stands in for the next run after a crash.
    EXPECT_EQ(PreferenceStore(File()).GetInt("FirstGameRun"), 1);
    EXPECT_EQ(PreferenceStore(File()).GetFloat("Sensitivity"), 0.5f);

    PlayerPrefs::DeleteKey("FirstGameRun");
    EXPECT_FALSE(PreferenceStore(File()).HasKey("FirstGameRun"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PreferenceStore(File()).HasKey("Sensitivity"));

    // Save rewrites the file even when nothing changed (say it was deleted under us).
    PlayerPrefs::SetInt("k", 2);
    std::filesystem::remove(File());
    PlayerPrefs::Save();
    EXPECT_EQ(PreferenceStore(File()).GetInt("k"), 2);
    EXPECT_EQ(dataFolder_.Files(), std::vector<std::filesystem::path>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, AMissingFileIsAnEmptyStoreWithoutWarning) {
    ASSERT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstGameRun"));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(PreferenceStoreTest, ADamagedFileGivesAnEmptyStoreAndAWarningThenWorks) {
    struct Case {
        const char* name;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"garbage", "not json"},
        {"truncated", R"({"FirstGameRun": {"int": 1}, "Music": {"flo)"},
        {"empty", ""},
        {"array", "[1]"},
        {"binary", std::string("\0\xff", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.reset();
        WriteRaw(c.content);
        log_.Clear();
        Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("FirstGameRun"));
        EXPECT_EQ(Warnings(File().string()), 1);

        PlayerPrefs::SetInt("FirstGameRun", 1);
        EXPECT_EQ(PreferenceStore(File()).GetInt("FirstGameRun"), 1);
    }
}

TEST_F(PreferenceStoreTest, ADamagedEntryDropsOnlyThatKey) {
    WriteRaw(R"({"good": {"int": 1}, "text": {"int": "one"}, "two kinds": {"int": 1, "float": 2.0},
                "unknown": {"double": 1.0}, "bare": 5, "big": {"int": 99999999999}, "f": {"float": 1}})");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.0f);
    for (const char* key : {"text", "two kinds", "unknown", "bare", "big"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(Warnings(std::string("\"") + key + "\""), 1) << key;
    }
}
