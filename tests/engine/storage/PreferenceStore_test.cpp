/*
 * Checks that preferences keep their value and kind on disk, and that damage costs as little as
 * possible. Most tests write through PlayerPrefs and then restart the engine, or open a second
 * PreferenceStore on the same file to see what has reached the disk. Others replace the file's
 * bytes and look at what the next start makes of them. Beside prefs.json lies a last good copy,
 * from which single keys or the whole file are recovered. Warnings in the log are counted, because
 * a repair must be reported and a normal start must be quiet.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public hunt::test::EngineFixture {
protected:
    std::filesystem::path File() const { return dataFolder_.path() / "prefs.json"; }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // bytes are on disk when this returns.
    void WriteRaw(const std::string& content) { std::ofstream(File(), std::ios::binary) << content; }
    std::filesystem::path Backup() const { return dataFolder_.path() / "prefs.json.bak"; }
    // Without a text it counts all warnings, which lets a test also rule out unexpected ones.
    int Warnings(std::string_view text = {}) const { return log_.Count(LogLevel::Warning, text); }
};

} // namespace

TEST_F(PreferenceStoreTest, TypedValuesPersistAcrossARestart) {
    PlayerPrefs::SetInt("FirstGameRun", 1);
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("volume", 0.35f);
    // JSON has no number for NaN, so this value needs a form of its own in the file.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("consent", "granted ✓ \"quoted\"\n");
    PlayerPrefs::SetString("empty", "");

    Restart();

    EXPECT_TRUE(PlayerPrefs::HasKey("FirstGameRun"));
    EXPECT_EQ(PlayerPrefs::GetInt("FirstGameRun"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    // Compared exactly, so the float has to be written with enough digits to read back as the same
    // value.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetString("consent"), "granted ✓ \"quoted\"\n");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // An empty string is a stored value: the default x must not take its place.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("never set"));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(PreferenceStoreTest, ReadingAKeyAsAnotherKindGivesTheDefault) {
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "7");
    // Kinds are never converted, not even where it would be easy: the integer 5 is not read as
    // 5.0, nor the text 7 as a number.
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
    // The new kind has to reach the file too, or the restart would bring back the integer.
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
    // Removals are written at once as well; otherwise a crash would bring the deleted key back.
    EXPECT_FALSE(PreferenceStore(File()).HasKey("FirstGameRun"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PreferenceStore(File()).HasKey("Sensitivity"));

    // Save rewrites the file even when nothing changed (say it was deleted under us).
    PlayerPrefs::SetInt("k", 2);
    std::filesystem::remove(File());
    PlayerPrefs::Save();
    EXPECT_EQ(PreferenceStore(File()).GetInt("k"), 2);
    // The file and its last good copy, and no temporary file left over.
    EXPECT_EQ(dataFolder_.Files(), (std::vector<std::filesystem::path>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(PreferenceStoreTest, AMissingFileIsAnEmptyStoreWithoutWarning) {
    ASSERT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstGameRun"));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(PreferenceStoreTest, ADamagedFileWithoutAGoodCopyGivesAnEmptyStoreAndAWarningThenWorks) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The binary content is given its length of 2, because a plain C string would end at its
    // leading zero byte.
    const std::vector<Case> cases = {
        {"garbage", "not json"},
        {"truncated", R"({"FirstGameRun": {"int": 1}, "Music": {"flo)"},
        {"empty", ""},
        {"array", "[1]"},
        {"binary", std::string("\0\xff", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine goes first, so nothing it writes can replace the damaged content.
        engine_.reset();
        // The round before saved a value and so may have left a good copy, which would hide the
        // case tested here.
        std::filesystem::remove(Backup());
        WriteRaw(c.content);
        // Cleared so that the single warning expected below belongs to this start.
        log_.Clear();
        Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("FirstGameRun"));
        EXPECT_EQ(Warnings(File().string()), 1);

        // After the loss the store must still accept and save values, not stay locked by the bad
        // file.
        PlayerPrefs::SetInt("FirstGameRun", 1);
        EXPECT_EQ(PreferenceStore(File()).GetInt("FirstGameRun"), 1);
    }
}

TEST_F(PreferenceStoreTest, ADamagedEntryDropsOnlyThatKey) {
    // Each bad entry breaks one rule: text under int, two kinds at once, a kind that does not
    // exist, no kind at all, and 99999999999, which is above the int limit of 2147483647. A whole
    // number under float is fine, so f is kept.
    WriteRaw(R"({"good": {"int": 1}, "text": {"int": "one"}, "two kinds": {"int": 1, "float": 2.0},
                "unknown": {"double": 1.0}, "bare": 5, "big": {"int": 99999999999}, "f": {"float": 1}})");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.0f);
    for (const char* key : {"text", "two kinds", "unknown", "bare", "big"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        // The quotes around the key make sure that the warning names that key and does not merely
        // contain its letters.
        EXPECT_EQ(Warnings(std::string("\"") + key + "\""), 1) << key;
    }
}

TEST_F(PreferenceStoreTest, ADamagedFileFallsBackToItsLastGoodCopyAndIsMended) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    // Builds a damage step that swaps the file for the given bytes. The inner lambda copies
    // content, since it runs long after the outer call has ended.
    auto write = [](std::string content) {
        return [content](const std::filesystem::path& file) {
            std::filesystem::remove_all(file);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        };
    };
    // The too large case puts 2 << 20 = 2097152 spaces between brackets. The random case gives its
    // length of 8 because it contains a zero byte.
    const std::vector<Case> cases = {
        {"truncated", write(R"({"FirstGameRun": {"int": 1}, "Mus)")},
        {"random", write(std::string("\x93\x01{zz\xff\0q", 8))},
        {"empty", write("")},
        {"not an object", write("[1, 2]")},
        {"too large", write("[" + std::string(2u << 20, ' ') + "]")},
        {"a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         }},
        {"a named pipe",
         [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             // Opening a pipe for reading normally waits for a writer. None exists here, so a
             // store that treated it as a plain file would hang.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
        {"deleted", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.reset();
        // remove_all, because an earlier case may have left a folder in the file's place.
        std::filesystem::remove_all(File());
        std::filesystem::remove(Backup());
        Restart();
        PlayerPrefs::SetInt("FirstGameRun", 1);
        PlayerPrefs::SetString("GameType", "multi");
        // Two values were saved one after the other and both are expected back, so by now the copy
        // must hold the last change and not lag one behind.
        engine_.reset();
        c.damage(File());
        log_.Clear();
        Restart();

        EXPECT_EQ(PlayerPrefs::GetInt("FirstGameRun"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("GameType"), "multi");
        // Even the deleted file counts as damaged and not as missing: the copy beside it shows
        // that there were preferences before.
        EXPECT_TRUE(PlayerPrefs::Store().wasDamaged());
        EXPECT_FALSE(PlayerPrefs::Store().wasMissing());
        EXPECT_EQ(Warnings("using its last good copy"), 1);
        // Looked at just where the path is a regular file or is free; a folder or pipe still
        // standing there is passed over.
        if (std::filesystem::is_regular_file(File()) || !std::filesystem::exists(File())) {
            // Written again from the copy, so the next start reads it cleanly.
            EXPECT_EQ(PreferenceStore(File()).GetString("GameType"), "multi");
        }
    }
}

TEST_F(PreferenceStoreTest, OnlyTheDamagedKeysComeFromTheLastGoodCopy) {
    PlayerPrefs::SetInt("FirstGameRun", 1);
    PlayerPrefs::SetFloat("Music", -8.0f);
    PlayerPrefs::SetString("GameType", "multi");
    // Stopped after the three values are saved, so the copy holds them and the text written next
    // is what the following start reads.
    engine_.reset();
    // The file now holds newer values, one of them too large for any number, one of the wrong
    // shape and one that the copy never had.
    WriteRaw(R"({"FirstGameRun": {"int": 1e400}, "Music": {"float": -3.5}, "GameType": 7,
                 "Consent": {"int": 1e400}, "Infrared": {"int": 1}})");
    log_.Clear();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstGameRun"), 1);
    // An undamaged entry wins over the copy: -3.5 from the file, not the older -8. Falling back as
    // a whole would lose such newer values.
    EXPECT_EQ(PlayerPrefs::GetFloat("Music"), -3.5f);
    EXPECT_EQ(PlayerPrefs::GetString("GameType"), "multi");
    EXPECT_EQ(PlayerPrefs::GetInt("Infrared"), 1);
    // 1e400 is beyond the range of a double, and the copy has no value for this key, so it can
    // only be dropped.
    EXPECT_FALSE(PlayerPrefs::HasKey("Consent"));
    EXPECT_EQ(Warnings("\"FirstGameRun\" is damaged; restored"), 1);
    EXPECT_EQ(Warnings("\"Consent\" is damaged; dropped"), 1);
    // Two keys restored and one dropped make three warnings; the undamaged keys cause none.
    EXPECT_EQ(Warnings(), 3);
}

TEST_F(PreferenceStoreTest, ANewInstallIsMissingNotDamaged) {
    // Neither the file nor a copy exists at the first start, which sets a new install apart from
    // lost data.
    EXPECT_TRUE(PlayerPrefs::Store().wasMissing());
    EXPECT_FALSE(PlayerPrefs::Store().wasDamaged());
    PlayerPrefs::SetInt("FirstGameRun", 1);
    Restart();
    // Both flags describe the latest start, so once a value has been saved a restart reports
    // neither.
    EXPECT_FALSE(PlayerPrefs::Store().wasMissing());
    EXPECT_FALSE(PlayerPrefs::Store().wasDamaged());
}
