/*
 * Tests the live leaderboard from stored scores to the rows on screen: ranking, the limit of ten,
 * ties, names, submitting a score and handing the list to a later scene. Scores are written by
 * other accounts, by the handler itself, by a second connection or by a separate process, and the
 * tests step frames until the change has come through. Entries can be filled before the rows are
 * rebuilt, so some tests run a further frame before they read the rows. Which tests run on which
 * backend is set by the suite instantiations, since a second connection needs a server address.
 */
#include "services/DatabaseHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/Backend.h"
#include "engine/sdk/PostgresBackendStore.h"
#include "engine/ui/Image.h"
#include "services/AuthenticationManager.h"
#include "tests/services/OnlineFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>
#include <vector>

using hunt::test::BackendKind;

namespace {

using Leaderboard = hunt::test::OnlineFixture;

// Builds the expected row texts, such as "1 P10 200". The rank is just the position in the list,
// so callers have to give the rows from the highest score down. An empty list gives no rows.
std::vector<std::string> Ranked(std::initializer_list<std::pair<const char*, int>> rows) {
    std::vector<std::string> out;
    int rank = 1;
    for (const auto& [name, score] : rows) {
        out.push_back(std::to_string(rank++) + " " + name + " " + std::to_string(score));
    }
    return out;
}

TEST_P(Leaderboard, ElevenPlayersShowTheTopTenInRankOrderWithAlternatingColours) {
    // Scores run from 100 to 200 in steps of 10. Eleven players are one too many, so P0 with 100
    // must be missing.
    for (int i = 0; i < 11; ++i) {
        OtherPlayer(100 + i * 10, "P" + std::to_string(i));
    }
    DatabaseHandler* handler = MakePanel(MakeCanvas());
    ASSERT_TRUE(FramesUntil([&] { return handler->entries.size() == 10; }));
    Frames(1);
    EXPECT_EQ(Rows(), Ranked({{"P10", 200},
                              {"P9", 190},
                              {"P8", 180},
                              {"P7", 170},
                              {"P6", 160},
                              {"P5", 150},
                              {"P4", 140},
                              {"P3", 130},
                              {"P2", 120},
                              {"P1", 110}}));
    for (int i = 0; i < 10; ++i) {
        engine::Transform* row = list_->GetChild(i);
        // The index counts from 0, so ranks 1, 3, 5 and so on get the lighter shade of 96/255 and
        // the even ranks get 0.
        const float base = i % 2 == 0 ? 96.0f / 255.0f : 0.0f;
        for (int cell = 0; cell < 3; ++cell) {
            engine::Color c = row->GetChild(cell)->GetComponent<engine::Image>()->color();
            EXPECT_FLOAT_EQ(c.r, base) << "rank " << i + 1;
            // The middle cell is slightly transparent at 200/255, while its neighbours are opaque.
            EXPECT_FLOAT_EQ(c.a, cell == 1 ? 200.0f / 255.0f : 1.0f) << "rank " << i + 1 << " cell " << cell;
        }
    }
}

TEST_P(Leaderboard, ANewScoreAboveTheLowestReplacesItAndEqualScoresKeepTheEarlierHigher) {
    for (int i = 0; i < 10; ++i) {
        OtherPlayer(100 + i * 10, "P" + std::to_string(i));
    }
    DatabaseHandler* handler = MakePanel(MakeCanvas());
    ASSERT_TRUE(FramesUntil([&] { return handler->entries.size() == 10; }));
    // P9 to P6 are above 150 and P5 already holds 150, so the newcomer lands in sixth place.
    OtherPlayer(150, "Late");
    // The size is checked first, because the rows may still be incomplete and index 5 would then
    // lie outside the list.
    ASSERT_TRUE(FramesUntil([&] { return Rows().size() == 10 && Rows()[5] == "6 Late 150"; }))
        << testing::PrintToString(Rows());
    EXPECT_EQ(Rows()[4], "5 P5 150") << "the earlier of two equal scores ranks higher";
    EXPECT_EQ(Rows().back(), "10 P1 110") << "P0 (100) left the top ten";
    EXPECT_EQ(handler->entries.size(), 10u);
}

TEST_P(Leaderboard, AMissingNameShowsGuest) {
    OtherPlayer(300);
    DatabaseHandler* handler = MakePanel(MakeCanvas());
    ASSERT_TRUE(FramesUntil([&] { return handler->entries.size() == 1; }));
    Frames(1);
    EXPECT_EQ(Rows(), Ranked({{"Guest", 300}}));
}

TEST_P(Leaderboard, ASubmittedScoreIsKeptOnlyWhenHigherAndKeepsItsStoredName) {
    AuthenticationManager* me = SignedIn("Ann");
    // The stored name differs from the signed-in name, so the rows show which of the two a
    // submission keeps. The record is written directly, without going through the handler.
    Write(*engine::Backend::Current().account(), {{"username", "Old"}, {"score", 150}});
    DatabaseHandler* handler = MakePanel(MakeCanvas());
    ASSERT_TRUE(FramesUntil([&] { return Rows() == Ranked({{"Old", 150}}); }));

    // The three submissions surround the stored 150: 120 is lower, 150 is equal and 151 is the
    // smallest improvement. The first two must change nothing, even after some frames.
    handler->SubmitScore(120);
    Frames(3);
    EXPECT_EQ(Rows(), Ranked({{"Old", 150}}));
    handler->SubmitScore(150);
    Frames(3);
    EXPECT_EQ(Rows(), Ranked({{"Old", 150}}));
    handler->SubmitScore(151);
    ASSERT_TRUE(FramesUntil([&] {
        return Rows() == Ranked({{"Old", 151}});
    })) << testing::PrintToString(Rows());
    const std::string line = "Score submitted transactionally for " + me->firebaseUser->UserId + ": 151";
    EXPECT_TRUE(log_.Contains(line)) << "the user id, never an e-mail address, is logged";
}

TEST_P(Leaderboard, AFirstSubmissionWritesTheDisplayName) {
    SignedIn("Ann");
    DatabaseHandler* handler = MakePanel(MakeCanvas());
    Frames(2);
    // This account has no record yet, so there is no stored name to keep and the display name is
    // used.
    handler->SubmitScore(42);
    ASSERT_TRUE(FramesUntil([&] {
        return Rows() == Ranked({{"Ann", 42}});
    })) << testing::PrintToString(Rows());
}

TEST_P(Leaderboard, WithoutASignedInUserASubmissionOnlyLogsItsError) {
    DatabaseHandler* handler = MakePanel(MakeCanvas());
    Frames(2);
    handler->SubmitScore(500); // no AuthenticationManager at all
    Frames(3);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error, "No user signed in — can’t submit score."), 1);
    EXPECT_TRUE(Rows().empty());
}

TEST_P(Leaderboard, ACopyInALaterSceneHandsItsListOverAndTheRowsAreRebuiltThere) {
    OtherPlayer(70, "Bob");
    OtherPlayer(90, "Cy");
    DatabaseHandler* first = MakePanel(MakeCanvas());
    ASSERT_TRUE(FramesUntil([&] { return first->entries.size() == 2; }));
    // MakePanel points list_ at the newest list, so the old one is remembered for the comparison.
    engine::Transform* oldList = list_;
    DatabaseHandler* copy = MakePanel(MakeCanvas());
    engine::Ref<engine::GameObject> copyObject(copy->gameObject());
    Frames(1);
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(first->leaderboardContainer.get(), list_);
    EXPECT_NE(list_, oldList);
    EXPECT_EQ(Rows(), Ranked({{"Cy", 90}, {"Bob", 70}}));
    // The late score falls between 90 and 70, so it must appear as the second row, in the new
    // list. This shows that the surviving handler still follows changes after the handover.
    OtherPlayer(80, "Dee");
    ASSERT_TRUE(FramesUntil([&] { return Rows().size() == 3; }));
    EXPECT_EQ(Rows()[1], "2 Dee 80");
}

INSTANTIATE_TEST_SUITE_P(Backends, Leaderboard, ::testing::Values(BackendKind::Embedded, BackendKind::Shared),
                         [](const auto& info) { return hunt::test::BackendName(info.param); });

// Another game on another connection to the same server: its score shows here within a second.
class SharedLeaderboard : public hunt::test::OnlineFixture {};

TEST_P(SharedLeaderboard, AnotherGamesScoreShowsLiveWithinASecond) {
    DatabaseHandler* handler = MakePanel(MakeCanvas());
    Frames(2);
    // This store has its own connection, so the score can reach the handler only through the
    // server.
    engine::PostgresBackendStore otherGame(target_.address());
    engine::BackendAccount other = otherGame.CreateAnonymousAccount();
    // The callback receives the current record, ignores it and returns a complete new one. The
    // path ends in the account's own id.
    otherGame.Update(other, "leaderboard/" + other.uid, [](const nlohmann::json&) {
        return nlohmann::json{{"username", "Far"}, {"score", 77}};
    });
    const auto start = std::chrono::steady_clock::now();
    // The limit is measured in real time, because the server works independently of this game's
    // frames. The short sleep below keeps the loop from spinning.
    while (handler->entries.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Rows(), Ranked({{"Far", 77}}));
}

// The embedded backend is left out, as this test connects to a server address.
INSTANTIATE_TEST_SUITE_P(Backends, SharedLeaderboard, ::testing::Values(BackendKind::Shared),
                         [](const auto& info) { return hunt::test::BackendName(info.param); });

// Two games as two processes: this one shows the board; the other (the leaderboard client) signs in,
// takes a name and posts a score on the same device's data folder (embedded) or from its own folder
// against the same server (shared). The post shows here as a child event within a second of the other
// game finishing it.
class TwoGames : public hunt::test::OnlineFixture {
protected:
    // Starts the other game; its output goes to `out`.
    pid_t StartOtherGame(const std::string& folder, const std::string& name, int score,
                         const std::filesystem::path& out) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            // A backend address inherited from the test run is dropped, as it could point the
            // embedded case at a server. rfind with position 0 matches at the start of the string
            // only.
            if (std::string_view(*e).rfind("HUNT_BACKEND_URL=", 0) != 0) {
                env.emplace_back(*e);
            }
        }
        if (GetParam() == BackendKind::Shared) {
            env.push_back("HUNT_BACKEND_URL=" + target_.address());
        }
        // The pointers are taken once env is complete, because adding a string could move the
        // earlier ones and leave the pointers dangling. The list must end with a null pointer.
        std::vector<char*> envp;
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::string program = HUNT_LEADERBOARD_CLIENT;
        std::string scoreText = std::to_string(score);
        // posix_spawn takes pointers to non-const characters, hence the casts. The strings behind
        // them live until the call has returned.
        std::vector<char*> argv = {program.data(), const_cast<char*>(folder.c_str()),
                                   const_cast<char*>(name.c_str()), scoreText.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output is opened to the file first and standard error is then duplicated from
        // it. The other way round, errors would still go to this process's own output.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        // posix_spawn returns the error number itself and does not report through errno, so the
        // result goes straight to strerror.
        int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(failed, 0) << std::strerror(failed);
        return failed == 0 ? pid : -1;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        // Reads the whole file. One that cannot be opened gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_P(TwoGames, AScorePostedByAnotherGameProcessShowsHereLive) {
    DatabaseHandler* handler = MakePanel(MakeCanvas());
    OtherPlayer(300, "Ann");
    ASSERT_TRUE(FramesUntil([&] { return handler->entries.size() == 1; }));

    hunt::test::TempFolder otherDevice;
    // Embedded games meet through one data folder, so the child gets this game's own. With a
    // shared server the child gets a separate folder, as a second device would have.
    const std::string folder =
        GetParam() == BackendKind::Embedded ? dataFolder_.string() : otherDevice.string();
    const std::filesystem::path out = otherDevice.path() / "client.log";
    pid_t other = StartOtherGame(folder, "Far", 420, out);
    // StartOtherGame returns -1 when the start fails. Stopping here matters, since waitpid and
    // kill treat -1 as more than one process.
    ASSERT_GT(other, 0);
    // This game keeps running its frames while the other one starts, signs in and posts.
    int status = 0;
    pid_t ended = 0;
    const auto start = std::chrono::steady_clock::now();
    while (ended == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(120)) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // With WNOHANG the call returns 0 while the child is still running, so the frames here go
        // on in the meantime.
        ended = waitpid(other, &status, WNOHANG);
    }
    if (ended == 0) {
        kill(other, SIGKILL);
        // After the kill, this blocking wait collects the child so that no zombie process stays
        // behind.
        waitpid(other, &status, 0);
        FAIL() << "the other game did not finish: " << Read(out);
    }
    // The child must have exited by itself with code 0; its output is shown if it did not.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(out);
    const std::string log = Read(out);
    const auto at = log.find("posted ");
    ASSERT_NE(at, std::string::npos) << log;
    // "posted " is 7 characters long, and the id runs from there to the end of the line. For
    // "posted abc" with the line break at position 10, the length is 10 - 0 - 7 = 3, which gives
    // "abc".
    const std::string otherUid = log.substr(at + 7, log.find('\n', at) - at - 7);

    // The one-second limit starts after the child has ended, so its start-up and sign-in do not
    // count against it.
    const auto posted = std::chrono::steady_clock::now();
    while (Rows().size() < 2 && std::chrono::steady_clock::now() - posted < std::chrono::seconds(1)) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Rows(), Ranked({{"Far", 420}, {"Ann", 300}}));
    ASSERT_FALSE(handler->entries.empty());
    // Each entry carries the user id as its first part. The other game's entry is at the back,
    // although its row is at the top.
    EXPECT_EQ(handler->entries.back().first, otherUid) << "the other game's own user";
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoGames, ::testing::Values(BackendKind::Embedded, BackendKind::Shared),
                         [](const auto& info) { return hunt::test::BackendName(info.param); });

} // namespace
