/*
 * Tests saving and loading through SaveGame against real files in the fixture's data folder. A
 * test puts a value there with Save, or writes the file's bytes itself to imitate damage, old
 * saves and interrupted writes. It then loads with a default that differs from the stored value,
 * so a silent fallback shows up, and often counts the warnings logged on the way. Stored files are
 * JSON objects with a kind and a value, and a load must ask for the same kind. Some tests restart
 * the engine between saving and loading, so that the values have to come from disk.
 */
#include "engine/storage/SaveStore.h"

#include "engine/storage/SaveGame.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

using engine::LogLevel;
using engine::RecordReader;
using engine::RecordWriter;
using engine::SaveGame;

namespace {

// A small record that is used alone, as a field of another record and as a list element. Write and
// Read must use the same field names, because values are matched by name.
struct WeaponSpecs {
    int damage = 0;
    int scope = 0;
    void Write(RecordWriter& w) const {
        w.Field("damage", damage);
        w.Field("scope", scope);
    }
    void Read(RecordReader& r) {
        r.Field("damage", damage);
        r.Field("scope", scope);
    }
    bool operator==(const WeaponSpecs&) const = default;
};

// Has one field for each shape a record can hold here: text, numbers, a flag, a nested record, and
// lists of numbers, records, text, flags and lists. A new field has to be added to both Write and
// Read; if it is left out of either, the round trip compares unequal as soon as SampleProgress
// gives it a value other than its default.
struct Progress {
    std::string name;
    float sensitivity = 1.0f;
    bool tutorialDone = false;
    int coins = 0;
    WeaponSpecs specs;
    std::vector<int> levelsPassed;
    std::vector<WeaponSpecs> loadout;
    std::vector<std::string> tags;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so it
    // needs its own coverage beside the other lists.
    std::vector<bool> owned;
    std::vector<std::vector<float>> grid;
    void Write(RecordWriter& w) const {
        w.Field("name", name);
        w.Field("sensitivity", sensitivity);
        w.Field("tutorialDone", tutorialDone);
        w.Field("coins", coins);
        w.Field("specs", specs);
        w.Field("levelsPassed", levelsPassed);
        w.Field("loadout", loadout);
        w.Field("tags", tags);
        w.Field("owned", owned);
        w.Field("grid", grid);
    }
    // A field that is absent or of another kind leaves its member as it was, so whatever the
    // record held before the call acts as the default.
    void Read(RecordReader& r) {
        r.Field("name", name);
        r.Field("sensitivity", sensitivity);
        r.Field("tutorialDone", tutorialDone);
        r.Field("coins", coins);
        r.Field("specs", specs);
        r.Field("levelsPassed", levelsPassed);
        r.Field("loadout", loadout);
        r.Field("tags", tags);
        r.Field("owned", owned);
        r.Field("grid", grid);
    }
    // Floats are compared exactly, so a round trip may not lose precision. A NaN in any field
    // would make a record unequal to itself.
    bool operator==(const Progress&) const = default;
};

// Every field differs from its default in Progress, so a field lost on the way cannot go
// unnoticed. The name mixes a quote, a newline and multibyte characters, and the grid ends in an
// empty row.
Progress SampleProgress() {
    Progress p;
    p.name = "Hunter \"Ünï\" 狩猟\n🦌";
    p.sensitivity = 0.35f;
    p.tutorialDone = true;
    p.coins = -12;
    p.specs = {3, 2};
    p.levelsPassed = {1, 0, 7};
    p.loadout = {{1, 2}, {0, 4}};
    p.tags = {"", "a/b"};
    p.owned = {true, false, true};
    p.grid = {{0.5f, -1.0f}, {}};
    return p;
}

class SaveStoreTest : public hunt::test::EngineFixture {
protected:
    std::filesystem::path Saves() const { return dataFolder_.path() / "saves"; }
    // Asks the store for the path instead of building it, so the tests touch the very file that
    // SaveGame uses for this identifier.
    std::filesystem::path FileOf(std::string_view id) { return SaveGame::Store().FileFor(id); }
    // Replaces the file's bytes without going through the store. The temporary stream closes at
    // the end of the statement, so the content is on file before the next load. A stream does not
    // create folders, so the saves folder must exist already.
    void WriteRaw(std::string_view id, const std::string& content) {
        std::ofstream(FileOf(id), std::ios::binary | std::ios::trunc) << content;
    }
    // A file that cannot be opened reads as an empty string, not as an error.
    std::string ReadRaw(std::string_view id) {
        std::ifstream in(FileOf(id), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int Warnings(std::string_view text = {}) const { return log_.Count(LogLevel::Warning, text); }
};

} // namespace

TEST_F(SaveStoreTest, EveryKindRoundTripsAcrossARestart) {
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::max(),
                                   std::numeric_limits<int>::min()};
    // 1e-45f rounds to the smallest subnormal float, and the infinities have no JSON number form,
    // so these values fail if they are written as ordinary rounded decimals.
    const std::vector<float> floats = {0.35f,
                                       -0.0f,
                                       1e-45f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    const std::vector<std::string> strings = {"", "plain", "quote \" backslash \\ newline \n tab \t",
                                              "Ünï 狩猟 🦌", std::string("nul\0inside", 10)};
    for (std::size_t i = 0; i < ints.size(); ++i) {
        ASSERT_TRUE(SaveGame::Save("int" + std::to_string(i), ints[i]));
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        ASSERT_TRUE(SaveGame::Save("float" + std::to_string(i), floats[i]));
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        ASSERT_TRUE(SaveGame::Save("string" + std::to_string(i), strings[i]));
    }
    // NaN is kept out of the list above because it is not equal to itself; it is checked with
    // isnan after the restart.
    SaveGame::Save("nan", std::numeric_limits<float>::quiet_NaN());
    SaveGame::Save("yes", true);
    SaveGame::Save("no", false);
    // A string literal converts to bool more readily than to std::string, so this makes sure that
    // it is stored as text.
    SaveGame::Save("literal", "text");
    SaveGame::Save("SO_MainManager", SampleProgress());
    SaveGame::Save("list", std::vector<WeaponSpecs>{{9, 8}});

    Restart();

    // The default 42 is none of the saved numbers, so a load that falls back cannot pass.
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(SaveGame::Load<int>("int" + std::to_string(i), 42), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        float loaded = SaveGame::Load<float>("float" + std::to_string(i), 42.0f);
        EXPECT_EQ(loaded, floats[i]);
        // -0.0f equals 0.0f, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(loaded), std::signbit(floats[i])) << i;
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(SaveGame::Load<std::string>("string" + std::to_string(i), "default"), strings[i]);
    }
    EXPECT_TRUE(std::isnan(SaveGame::Load<float>("nan", 1.0f)));
    EXPECT_TRUE(SaveGame::Load<bool>("yes", false));
    EXPECT_FALSE(SaveGame::Load<bool>("no", true));
    EXPECT_EQ(SaveGame::Load("literal", "default"), "text");
    EXPECT_EQ(SaveGame::Load<Progress>("SO_MainManager"), SampleProgress());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(SaveGame::Load<std::vector<WeaponSpecs>>("list"), (std::vector<WeaponSpecs>{{9, 8}}));
    EXPECT_EQ(Warnings(), 0);
    // Plain identifiers are their own file names, readable UTF-8 JSON.
    EXPECT_TRUE(std::filesystem::is_regular_file(Saves() / "SO_MainManager.json"));
    EXPECT_NE(ReadRaw("string3").find("Ünï 狩猟 🦌"), std::string::npos);
}

// A missing value is an ordinary case, such as a first run, so it must not log a warning. Without
// a default argument the result is the type's empty value: 0, false or a fresh Progress.
TEST_F(SaveStoreTest, MissingIdentifiersGiveTheDefaultQuietly) {
    EXPECT_EQ(SaveGame::Load<int>("PlayerId"), 0);
    EXPECT_EQ(SaveGame::Load<int>("PlayerId", 7), 7);
    EXPECT_EQ(SaveGame::Load<float>("Music", -20.0f), -20.0f);
    EXPECT_FALSE(SaveGame::Load<bool>("isTutorialCompleted"));
    EXPECT_EQ(SaveGame::Load("name", "fallback"), "fallback");
    EXPECT_EQ(SaveGame::Load<Progress>("SO_MainManager"), Progress{});
    EXPECT_FALSE(SaveGame::KeyExists("PlayerId"));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SaveStoreTest, AValueOfAnotherKindGivesTheDefaultAndAWarning) {
    SaveGame::Save("LevelId", 3);
    const std::string file = FileOf("LevelId").string();
    // Numbers are not converted between kinds: the stored int 3 does not load as 3.0f.
    EXPECT_EQ(SaveGame::Load<float>("LevelId", 2.5f), 2.5f);
    EXPECT_TRUE(SaveGame::Load<bool>("LevelId", true));
    EXPECT_EQ(SaveGame::Load<std::string>("LevelId", "d"), "d");
    EXPECT_EQ(SaveGame::Load<Progress>("LevelId", SampleProgress()), SampleProgress());
    // One warning for each of the four refused loads, and each names the file.
    EXPECT_EQ(Warnings(file), 4);

    // Overwriting with another kind replaces the value whole.
    SaveGame::Save("LevelId", "three");
    EXPECT_EQ(SaveGame::Load<std::string>("LevelId"), "three");
    EXPECT_EQ(SaveGame::Load<int>("LevelId", -1), -1);

    // A list whose elements are of another kind is refused whole.
    SaveGame::Save("levels", std::vector<int>{1, 2});
    EXPECT_EQ(SaveGame::Load<std::vector<std::string>>("levels", {"x"}), std::vector<std::string>{"x"});
    EXPECT_EQ(Warnings(FileOf("levels").string()), 1);
}

TEST_F(SaveStoreTest, DamagedFilesGiveTheDefaultAndAWarningAndTheNextSaveIsValid) {
    SaveGame::Save("template", SampleProgress());
    const std::string whole = ReadRaw("template");
    struct Case {
        const char* name;
        std::string content;
    };
    // The cases fail at different stages: reading, parsing, the kind, or the value's range.
    // 4294967296 is 2^32, which would wrap to 0 in a 32-bit int, and 1e400 is beyond a double. The
    // case over the size limit is valid JSON padded with 2 MiB of spaces, so only its size can
    // refuse it. The nested one opens 5 MiB of brackets, enough to exhaust the stack of a parser
    // that recurses.
    const std::vector<Case> cases = {
        {"garbage", "this is not json"},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"binary", std::string("\0\xff\xfe{", 4)},
        {"array", "[1, 2, 3]"},
        {"no kind", R"({"value": 5})"},
        {"no value", R"({"kind": "int"})"},
        {"kind not text", R"({"kind": 5, "value": 5})"},
        {"int too big", R"({"kind": "int", "value": 1e20})"},
        {"int out of range", R"({"kind": "int", "value": 4294967296})"},
        {"fraction for int", R"({"kind": "int", "value": 1.5})"},
        {"text for int", R"({"kind": "int", "value": "5"})"},
        {"too large for any number", R"({"kind": "int", "value": 1e400})"},
        {"over the size limit", "{\"kind\": \"int\", \"value\": 5" + std::string(2u << 20, ' ') + "}"},
        {"deeply nested and huge", std::string(5u << 20, '[') + std::string(5u << 20, ']')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        WriteRaw("MoneyInBank", c.content);
        EXPECT_EQ(SaveGame::Load<int>("MoneyInBank", 42), 42);
        EXPECT_EQ(Warnings(FileOf("MoneyInBank").string()), 1);
        // Loading as a record must survive the same bytes. It comes after the count above, since
        // it may log a warning of its own.
        EXPECT_EQ(SaveGame::Load<Progress>("MoneyInBank", Progress{}), Progress{});

        ASSERT_TRUE(SaveGame::Save("MoneyInBank", 7));
        // Drops the warnings of the damaged loads, so the count below covers only the file just
        // saved.
        log_.Clear();
        EXPECT_EQ(SaveGame::Load<int>("MoneyInBank", 42), 7);
        EXPECT_EQ(Warnings(), 0);
    }
}

TEST_F(SaveStoreTest, AFolderInPlaceOfAFileIsReportedNotFatal) {
    // The inner folder keeps the outer one from being empty, so a plain remove could not clear the
    // way for the save.
    std::filesystem::create_directories(FileOf("LevelId") / "inner");
    EXPECT_EQ(SaveGame::Load<int>("LevelId", 5), 5);
    EXPECT_FALSE(SaveGame::Save("LevelId", 1));
    // One warning comes from the failed load and one from the failed save.
    EXPECT_EQ(Warnings(FileOf("LevelId").string()), 2);
    EXPECT_FALSE(SaveGame::KeyExists("LevelId"));
    // Nothing half-written was left next to it.
    for (const auto& entry : std::filesystem::directory_iterator(Saves())) {
        EXPECT_EQ(entry.path().filename(), "LevelId.json");
    }
}

TEST_F(SaveStoreTest, RecordFieldsMissingOrOfAnotherKindKeepTheirDefaults) {
    // Fields are judged one by one: name and damage are taken, while coins, scope and the mixed
    // list are refused. Fields that are absent and the unknown one do no harm to the rest.
    WriteRaw("SO_MainManager", R"({"kind": "record", "value": {
        "name": "old save", "coins": "lots", "specs": {"damage": 4, "scope": true},
        "levelsPassed": [1, "two"], "unknownField": 3}})");
    // Starting from the sample makes kept values visible: coins stays -12, scope stays 2 and
    // levelsPassed stays {1, 0, 7}, not {1}.
    Progress defaults = SampleProgress();
    Progress loaded = SaveGame::Load<Progress>("SO_MainManager", defaults);
    Progress expected = defaults;
    expected.name = "old save";
    expected.specs.damage = 4;
    EXPECT_EQ(loaded, expected);
    const std::string file = FileOf("SO_MainManager").string();
    // The warning names the field by a dotted path after the file, which also works for a field
    // inside a nested record.
    EXPECT_EQ(Warnings(file + ".coins"), 1);
    EXPECT_EQ(Warnings(file + ".specs.scope"), 1);
    EXPECT_EQ(Warnings(file + ".levelsPassed"), 1);
}

TEST_F(SaveStoreTest, HostileAndLookAlikeIdentifiersStayInsideTheFolderAndNeverShareAFile) {
    const std::vector<std::string> ids = {
        "../../x", "a/b", "..", ".", ".hidden", "a\\b", "con\x01trol", "", "/etc/passwd",
        // Look-alikes of the encoded forms above, and near-misses of each other.
        "a%2Fb", "~a%2Fb", "~", "~~", "%2E%2E", "~%2E%2E", "a_b", "a%5Cb", "con%01trol", " ", "~.json",
        "x.json", "x", "X", "a..b", "Müller", "\xff"};
    // This is where ../../x would land if it were joined to the saves folder unencoded: one step
    // up is the data folder, the next its parent. That place is not the test's own, so a file may
    // already be there, and only a change counts.
    const auto outside = dataFolder_.path().parent_path() / "x.json";
    const bool outsideExisted = std::filesystem::exists(outside);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Each identifier stores its own index. If two shared a file, the later save would
        // overwrite the earlier one and the wrong number would load below.
        ASSERT_TRUE(SaveGame::Save(ids[i], static_cast<int>(i))) << testing::PrintToString(ids[i]);
    }
    Restart();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(SaveGame::Load<int>(ids[i], -1), static_cast<int>(i)) << testing::PrintToString(ids[i]);
        EXPECT_TRUE(SaveGame::KeyExists(ids[i]));
    }
    // One file per identifier, each directly in the saves folder, and no leftovers.
    std::vector<std::filesystem::path> files = dataFolder_.Files();
    EXPECT_EQ(files.size(), ids.size());
    for (const auto& file : files) {
        EXPECT_EQ(file.parent_path(), "saves") << file;
    }
    EXPECT_EQ(std::filesystem::exists(outside), outsideExisted);
    std::vector<std::string> keys = SaveGame::StoredKeys();
    // Compared as sets because the order of the keys does not matter here; the file count above
    // already rules out duplicates.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), std::set<std::string>(ids.begin(), ids.end()));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SaveStoreTest, AnIdentifierTooLongForAFileNameFailsCleanly) {
    // The identifier is plain, so its file name would be 305 bytes, more than the 255 that common
    // file systems allow for one name.
    const std::string id(300, 'a');
    EXPECT_FALSE(SaveGame::Save(id, 1));
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(SaveGame::Load<int>(id, 9), 9);
    EXPECT_TRUE(SaveGame::StoredKeys().empty());
}

TEST_F(SaveStoreTest, DeleteRemovesValuesAndClearAlsoRemovesLeftovers) {
    SaveGame::Save("a", 1);
    SaveGame::Save("b/c", 2);
    SaveGame::Save("d", 3);
    std::ofstream(Saves() / ".tmp-a1B2c3") << "interrupted write";
    std::ofstream(Saves() / "notes.txt") << "foreign";

    EXPECT_TRUE(SaveGame::DeleteKey("a"));
    EXPECT_FALSE(SaveGame::DeleteKey("a"));
    EXPECT_FALSE(SaveGame::KeyExists("a"));
    EXPECT_EQ(SaveGame::Load<int>("a", -1), -1);
    // The order follows the file names, not the identifiers: d.json sorts before ~b%2Fc.json
    // because ~ comes after the letters. The temporary and the foreign file are not listed as
    // keys.
    EXPECT_EQ(SaveGame::StoredKeys(), (std::vector<std::string>{"d", "b/c"}));

    SaveGame::DeleteAll();
    EXPECT_TRUE(SaveGame::StoredKeys().empty());
    // DeleteAll removes values only, so a file the store did not make stays. Clear, further down,
    // empties the whole folder but keeps the folder itself.
    EXPECT_TRUE(std::filesystem::exists(Saves() / "notes.txt"));

    SaveGame::Save("e", 5);
    SaveGame::Clear();
    EXPECT_TRUE(std::filesystem::is_directory(Saves()));
    EXPECT_TRUE(std::filesystem::is_empty(Saves()));
    EXPECT_TRUE(SaveGame::Save("after", 6));
    EXPECT_EQ(SaveGame::Load<int>("after"), 6);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SaveStoreTest, RewritingAValueLeavesOneCompleteFile) {
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(SaveGame::Save("gamePlayCount", i));
    }
    EXPECT_EQ(SaveGame::Load<int>("gamePlayCount"), 49);
    EXPECT_EQ(dataFolder_.Files(), std::vector<std::filesystem::path>{"saves/gamePlayCount.json"});
    auto document = nlohmann::json::parse(ReadRaw("gamePlayCount"));
    // Pins the format on disk: exactly these two members, so another one added to the document
    // fails here.
    EXPECT_EQ(document, (nlohmann::json{{"kind", "int"}, {"value", 49}}));
}

TEST_F(SaveStoreTest, ANamedPipeInPlaceOfAFileGivesTheDefaultAtOnceAndASaveReplacesIt) {
    ASSERT_EQ(::mkfifo(FileOf("MoneyInBank").c_str(), 0600), 0);
    // Reading the pipe would wait for a writer for ever; it is refused instead.
    EXPECT_EQ(SaveGame::Load<int>("MoneyInBank", 42), 42);
    EXPECT_EQ(Warnings(FileOf("MoneyInBank").string()), 1);
    EXPECT_FALSE(SaveGame::KeyExists("MoneyInBank"));
    // Opening the pipe to write would also wait, for a reader, so the save has to put a regular
    // file in its place.
    EXPECT_TRUE(SaveGame::Save("MoneyInBank", 4321));
    EXPECT_EQ(SaveGame::Load<int>("MoneyInBank", 42), 4321);
}

TEST_F(SaveStoreTest, AFieldTooLargeToHoldDropsOnlyThatField) {
    // All three numbers lie beyond the range of a double, about 1.8e308. As a whole value such a
    // number loses everything, but inside a record the other fields must still load.
    WriteRaw("SO_MainManager", R"({"kind": "record", "value": {
        "name": "kept", "coins": 1e400, "sensitivity": -2e308, "specs": {"damage": 3, "scope": 9e999}}})");
    Progress defaults;
    // A default other than 0 tells a kept value apart from one that was reset.
    defaults.coins = 11;
    Progress loaded = SaveGame::Load<Progress>("SO_MainManager", defaults);
    EXPECT_EQ(loaded.name, "kept");
    EXPECT_EQ(loaded.coins, 11);
    EXPECT_EQ(loaded.sensitivity, 1.0f);
    EXPECT_EQ(loaded.specs.damage, 3);
    EXPECT_EQ(loaded.specs.scope, 0);
    EXPECT_EQ(Warnings("coins"), 1);
    EXPECT_EQ(Warnings("specs.scope"), 1);
}

TEST_F(SaveStoreTest, UnfinishedWritesLeftByAKillAreRemovedAtStart) {
    SaveGame::Save("MoneyInBank", 5);
    // The engine goes first, so the leftovers appear while no store is running and only the next
    // start can remove them.
    engine_.reset();
    std::ofstream(Saves() / ".tmp-a1B2c3") << R"({"kind": "int", "val)";
    std::ofstream(Saves() / ".tmp-ZZZZZZ") << "";
    Restart();
    EXPECT_EQ(SaveGame::Load<int>("MoneyInBank"), 5);
    EXPECT_EQ(dataFolder_.Files(), std::vector<std::filesystem::path>{"saves/MoneyInBank.json"});
}
