/*
 * Tests how an identifier becomes the name of a save file and how that name is turned back. Plain
 * identifiers keep their text, others get a leading ~ and %XX escapes, and both end in .json. The
 * plain, hostile and random cases hand their names to one shared checker, which also decodes them
 * and compares the result with the identifier. The last test goes the other way and gives Decode
 * names that Encode would not make.
 */
#include "engine/storage/SaveFileName.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

using engine::SaveFileName;

namespace {

// What must hold for any file name the store makes: one plain component of the saves folder.
void ExpectSafeFileName(const std::string& identifier, const std::string& name) {
    SCOPED_TRACE(testing::PrintToString(identifier));
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find('\\'), std::string::npos);
    EXPECT_EQ(name.find('\0'), std::string::npos);
    EXPECT_EQ(name.find(".."), std::string::npos);
    // front() below is undefined on an empty string, so the check has to stop here. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(name.empty());
    EXPECT_NE(name.front(), '.');
    EXPECT_TRUE(name.ends_with(".json"));
    for (char c : name) {
        EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << "control byte in file name";
        EXPECT_NE(static_cast<unsigned char>(c), 0x7Fu);
    }
    // In the worst case each byte grows to a three-byte escape, and ~ and .json add six. For a/b
    // the name is ~a%2Fb.json, 11 bytes against a bound of 15.
    EXPECT_LE(name.size(), identifier.size() * 3 + 6);
    auto decoded = SaveFileName::Decode(name);
    ASSERT_TRUE(decoded.has_value()) << name;
    // Getting the identifier back also rules out collisions: if two identifiers had one name,
    // Decode could return only one of them.
    EXPECT_EQ(*decoded, identifier);
}

} // namespace

TEST(SaveFileName, PlainIdentifiersAreTheirOwnFileName) {
    for (std::string id : {"SO_MainManager", "M4 SniperSkin01Owned", "ClubHuntLevelsisUnlocked", "v1.2-beta",
                           "Müller", "狩猟レベル", "deer🦌", " leading space"}) {
        EXPECT_TRUE(SaveFileName::IsPlain(id)) << id;
        EXPECT_EQ(SaveFileName::Encode(id), id + ".json");
        ExpectSafeFileName(id, SaveFileName::Encode(id));
    }
}

TEST(SaveFileName, HostileIdentifiersAreEncodedIntoOneSafeName) {
    // Some entries are not valid UTF-8, such as the overlong slash \xc0\xaf and the surrogate
    // \xed\xa0\x80, while \xc2\x85 is valid but a control character. The entry with a NUL gives
    // its length, since a plain literal would be cut at that byte.
    const std::vector<std::string> hostile = {"../../x",
                                              "a/b",
                                              "..",
                                              ".",
                                              ".hidden",
                                              "a\\b",
                                              "con\x01trol",
                                              "",
                                              "~",
                                              "50%",
                                              "/etc/passwd",
                                              "a..b",
                                              std::string("nul\0byte", 8),
                                              "\xff\xfe",
                                              "\xc0\xaf",
                                              "\xed\xa0\x80",
                                              "\xc2\x85",
                                              "tab\there",
                                              "trailing.",
                                              "trailing ",
                                              "new\nline",
                                              "del\x7f"};
    for (const std::string& id : hostile) {
        EXPECT_FALSE(SaveFileName::IsPlain(id)) << testing::PrintToString(id);
        std::string name = SaveFileName::Encode(id);
        EXPECT_EQ(name.front(), '~');
        ExpectSafeFileName(id, name);
    }
}

TEST(SaveFileName, RandomIdentifiersNeverEscapeNorCollide) {
    // Bytes chosen to hit every rule: separators, dots, escapes, controls, broken UTF-8.
    const std::string alphabet = std::string("./\\~% aZ9_-\x01\x7f\n") + std::string("\0", 1) +
                                 "\xc3\xa9\xe7\x8b\xa9\xf0\x9f\xa6\x8c\xff\xc0\x80";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> length(0, 10);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::set<std::string> identifiers;
    std::set<std::string> names;
    for (int i = 0; i < 5000; ++i) {
        std::string id;
        for (std::size_t n = length(random); n > 0; --n) {
            id.push_back(alphabet[pick(random)]);
        }
        std::string name = SaveFileName::Encode(id);
        ExpectSafeFileName(id, name);
        // Short identifiers can repeat, and a repeat rightly gives the same name, so only a new
        // identifier must bring a new name.
        if (identifiers.insert(id).second) {
            EXPECT_TRUE(names.insert(name).second) << "two identifiers share " << name;
        }
    }
}

TEST(SaveFileName, FilesThatNoIdentifierMakesAreNotValues) {
    // A name counts only in the exact form Encode gives. ~%41.json is refused because A needs no
    // escape, ~A.json because A is stored as A.json, and ~%2f.json because its hex digit is in
    // lower case.
    for (std::string name : {"notes.txt", ".tmp-a1B2c3", "a~b.json", "50%.json", "~%2.json", "~%2f.json",
                             "~%41.json", "~A.json", "x.json.bak", ".json", "~a%2Fb", ".hidden.json"}) {
        EXPECT_FALSE(SaveFileName::Decode(name).has_value()) << name;
    }
    EXPECT_EQ(SaveFileName::Decode("~.json"), std::optional<std::string>(""));
    EXPECT_EQ(SaveFileName::Decode("~a%2Fb.json"), std::optional<std::string>("a/b"));
}
