/*
 * Tests reading stored files and clearing up after interrupted writes, directly on TextFile and
 * through the two stores. The first tests set up special, oversized and leftover files by hand and
 * check the status, the error text or what remains. The last one forks a child that saves without
 * pause, kills it, and then inspects the files from the parent. Only after all kills does the
 * parent open the stores itself, since opening them removes the temporaries it has been counting.
 */
#include "engine/storage/TextFile.h"

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>

using engine::TextFile;

namespace {

// A record small enough to be saved over and over in the kill test, next to a plain int.
struct Coins {
    int coins = 0;
    int spent = 0;
    void Write(engine::RecordWriter& w) const {
        w.Field("coins", coins);
        w.Field("spent", spent);
    }
    void Read(engine::RecordReader& r) {
        r.Field("coins", coins);
        r.Field("spent", spent);
    }
};

// Throws if the folder does not exist, so callers check that first.
bool HasTemporaries(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // With position 0, rfind looks only at the start of the name, which makes this a prefix
        // test: x.tmp-keep does not match.
        if (entry.path().filename().string().rfind(".tmp-", 0) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(TextFile, SpecialAndOversizedFilesAreRefusedWithoutBlocking) {
    hunt::test::TempFolder folder;
    auto pipe = folder.path() / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto dir = folder.path() / "dir.json";
    std::filesystem::create_directory(dir);
    auto big = folder.path() / "big.json";
    // One byte over the limit must be refused, while the file below, exactly at the limit, must
    // still be read.
    std::ofstream(big) << std::string(TextFile::kMaxStoredFileBytes + 1, '[');
    auto fits = folder.path() / "fits.json";
    std::ofstream(fits) << std::string(TextFile::kMaxStoredFileBytes, ' ');

    struct Case {
        std::filesystem::path file;
        TextFile::Status status;
        // A piece of text to be found in the error, not the whole message.
        const char* error;
    };
    const Case cases[] = {
        {pipe, TextFile::Status::Failed, "not a regular file"},
        {dir, TextFile::Status::Failed, ""},
        {big, TextFile::Status::Failed, "too large"},
        {fits, TextFile::Status::Ok, ""},
        {folder.path() / "none.json", TextFile::Status::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        // A blocking open of the pipe would wait here for a writer for ever.
        TextFile::ReadResult read = TextFile::Read(c.file);
        EXPECT_EQ(read.status, c.status);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

TEST(TextFile, StaleTemporariesAreRemovedAndNothingElse) {
    hunt::test::TempFolder folder;
    std::ofstream(folder.path() / ".tmp-Ab12Cd") << "{\"kind\": \"in";
    std::ofstream(folder.path() / ".tmp-XYZ123") << "";
    std::ofstream(folder.path() / "MoneyInBank.json") << "{}";
    // This name has the mark in the middle and the folder below has it in front, yet both must
    // stay: only files whose names start with it are removed.
    std::ofstream(folder.path() / "x.tmp-keep") << "";
    std::filesystem::create_directory(folder.path() / ".tmp-folder");

    EXPECT_EQ(TextFile::RemoveStaleTemporaries(folder.path(), "test"), 2);

    EXPECT_EQ(folder.Files(), (std::vector<std::filesystem::path>{"MoneyInBank.json", "x.tmp-keep"}));
    // Files() does not list the folder, so it needs a check of its own.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / ".tmp-folder"));
}

// A child process saves in a loop and is killed at a random moment, again and again: every file
// left behind must be whole, and the next start removes the unfinished temporary files.
TEST(TextFile, KillsDuringSavesLeaveNoDamagedFileAndTheNextStartNoTemporary) {
    hunt::test::TempFolder data;
    auto saves = data.path() / "saves";
    auto prefs = data.path() / "prefs.json";
    std::mt19937 random(1234);
    // A delay near 0 can kill the child before it has made any file or even the saves folder,
    // which is why the checks below allow for both being absent.
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int leftTemporaries = 0;
    for (int kill = 0; kill < 200; ++kill) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must never leave this block, or it would run the rest of the tests as a second
        // process. The endless loop sees to that, and only the kill ends it.
        if (child == 0) {
            engine::SaveStore store(saves);
            engine::PreferenceStore preferences(prefs);
            for (int i = 1;; ++i) {
                store.Save("MoneyInBank", i);
                store.Save("SO_MainManager", Coins{i, i / 2});
                preferences.SetInt("FirstGameRun", 1);
                preferences.SetInt("Round", i);
            }
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure that the child is gone before its files are examined, and it also
        // keeps dead processes from piling up over 200 rounds.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Existence is tested first because listing a missing folder throws. A leftover temporary
        // is expected here, so it is counted and not treated as a failure.
        leftTemporaries += std::filesystem::exists(saves) && HasTemporaries(saves) ? 1 : 0;

        // Whatever was published is whole: it reads back without falling to a default.
        for (const char* id : {"MoneyInBank", "SO_MainManager"}) {
            auto file = saves / (std::string(id) + ".json");
            if (!std::filesystem::exists(file)) {
                continue;
            }
            TextFile::ReadResult read = TextFile::Read(file);
            ASSERT_EQ(read.status, TextFile::Status::Ok) << id;
            // With exceptions turned off, parse returns a discarded value for broken JSON, so the
            // message can show what was left.
            ASSERT_FALSE(nlohmann::json::parse(read.text, nullptr, false).is_discarded())
                << "kill " << kill << " left " << id << " damaged: " << read.text;
        }
        if (std::filesystem::exists(prefs)) {
            TextFile::ReadResult read = TextFile::Read(prefs);
            ASSERT_FALSE(nlohmann::json::parse(read.text, nullptr, false).is_discarded())
                << "kill " << kill << " left prefs.json damaged";
        }
    }
    // Goes into the test report only. It tells how many kills struck in the middle of a write; at
    // 0 the test would have proved little.
    RecordProperty("KillsThatLeftATemporary", leftTemporaries);

    engine::SaveStore store(saves);
    engine::PreferenceStore preferences(prefs);
    EXPECT_FALSE(HasTemporaries(saves));
    EXPECT_FALSE(HasTemporaries(data.path()));
    EXPECT_FALSE(preferences.wasDamaged());
    // The child sets FirstGameRun before Round, so any prefs.json that exists must hold the 1.
    // Without the file the result is 0.
    EXPECT_EQ(preferences.GetInt("FirstGameRun"), std::filesystem::exists(prefs) ? 1 : 0);
}
