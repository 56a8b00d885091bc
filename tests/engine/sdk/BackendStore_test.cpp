/*
 * Holds the SQLite and PostgreSQL stores to one set of rules for accounts, score entries, ranking
 * and change notices. The parameterised tests talk to a store directly, without the engine loop,
 * and a call's result or exception is there when it returns. Open can be called again to get a
 * second client on the same data, which the tests use to prove that something was really stored or
 * noticed. A separate test at the end checks the database permissions that exist only on the
 * PostgreSQL side.
 */
#include "engine/sdk/PostgresBackendStore.h"
#include "engine/sdk/SqliteBackendStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace engine;
using nlohmann::json;

namespace {

enum class Kind { Embedded, Shared };

// The same rules over both back ends: each case gets a fresh SQLite file or a fresh database.
class BackendStoreTest : public ::testing::TestWithParam<Kind> {
protected:
    // A machine without a database server skips the Shared cases, but a server that is there and
    // reports an error fails them.
    void SetUp() override {
        if (GetParam() == Kind::Shared) {
            database_ = std::make_unique<hunt::test::TestDatabase>();
            if (database_->noServer()) {
                GTEST_SKIP() << database_->error();
            }
            ASSERT_TRUE(database_->error().empty()) << database_->error();
        }
        store_ = Open();
    }
    // Each call makes a new store on the same file or database, so data seen through it can't come
    // from the first store's memory.
    std::unique_ptr<BackendStore> Open() {
        if (GetParam() == Kind::Shared) {
            return std::make_unique<PostgresBackendStore>(database_->gameAddress());
        }
        return std::make_unique<SqliteBackendStore>(folder_.path() / "backend.sqlite");
    }
    // Writes `value` as `account` (no change function logic: the value as given).
    json Write(const BackendAccount& account, const std::string& key, const json& value) {
        // The key may name another account's row, which lets a test try a write the rules forbid.
        return store_->Update(account, "leaderboard/" + key, [&](const json&) { return value; });
    }
    // Reads the account's own entry through Update: the change function returns nothing, so
    // nothing is written and the stored value comes back.
    json Stored(const BackendAccount& account) {
        return store_->Update(account, "leaderboard/" + account.uid,
                              [](const json&) { return std::nullopt; });
    }

    hunt::test::TempFolder folder_;
    std::unique_ptr<hunt::test::TestDatabase> database_;
    std::unique_ptr<BackendStore> store_;
};

} // namespace

TEST_P(BackendStoreTest, AnAnonymousAccountSignsInAgainOnlyWithItsSecret) {
    BackendAccount account = store_->CreateAnonymousAccount();
    EXPECT_FALSE(account.uid.empty());
    EXPECT_GE(account.secret.size(), 32u);
    EXPECT_NE(store_->CreateAnonymousAccount().uid, account.uid);

    store_->SetDisplayName(account, "Ann");
    // A fresh store signs in, so the display name must come from the stored data.
    auto again = Open()->SignIn(account.uid, account.secret);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->displayName, "Ann");
    EXPECT_FALSE(store_->SignIn(account.uid, account.secret + "0"));
    EXPECT_FALSE(store_->SignIn(account.uid, ""));
}

TEST_P(BackendStoreTest, TheStoreRefusesWritesTheRulesForbidAndNothingChanges) {
    BackendAccount me = store_->CreateAnonymousAccount();
    BackendAccount other = store_->CreateAnonymousAccount();
    Write(me, me.uid, {{"username", "Ann"}, {"score", 150}});
    Write(other, other.uid, {{"username", "Bob"}, {"score", 90}});

    BackendAccount wrongSecret = me;
    wrongSecret.secret = std::string(64, 'a');
    struct Case {
        const char* what;
        BackendAccount account;
        std::string key;
        json value;
    };
    // The scores given as numbers are above the stored 150 and 90. A write that slipped through
    // would therefore not be hidden by the rule that keeps the higher score, and would show in the
    // Stored checks below.
    const Case cases[] = {
        {"another user's row", me, other.uid, {{"username", "Ann"}, {"score", 999}}},
        {"a non-integer score", me, me.uid, {{"username", "Ann"}, {"score", 151.5}}},
        {"a score as text", me, me.uid, {{"username", "Ann"}, {"score", "151"}}},
        {"a 10,000-character name", me, me.uid, {{"username", std::string(10000, 'x')}, {"score", 151}}},
        {"a 25-character name", me, me.uid, {{"username", std::string(25, 'x')}, {"score", 151}}},
        {"a control character in the name", me, me.uid, {{"username", "A\nn"}, {"score", 151}}},
        {"a field the entry does not have",
         me,
         me.uid,
         {{"username", "Ann"}, {"score", 151}, {"admin", true}}},
        {"a wrong secret", wrongSecret, me.uid, {{"username", "Ann"}, {"score", 999}}},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(Write(c.account, c.key, c.value), BackendRefused) << c.what;
    }
    // The path is outside the leaderboard, so it is refused even for the user's own account.
    EXPECT_THROW(store_->Update(me, "accounts/" + me.uid,
                                [](const json&) {
                                    return json{{"score", 1}};
                                }),
                 BackendRefused);
    EXPECT_THROW(store_->SetDisplayName(me, std::string(10000, 'x')), BackendRefused);
    EXPECT_THROW(store_->SetDisplayName(wrongSecret, "Eve"), BackendRefused);
    // Read back after all the refusals, to show that none of them left a partial change.
    EXPECT_EQ(Stored(me), (json{{"username", "Ann"}, {"score", 150}}));
    EXPECT_EQ(Stored(other), (json{{"username", "Bob"}, {"score", 90}}));
    EXPECT_EQ(Open()->SignIn(me.uid, me.secret)->displayName, "");
}

TEST_P(BackendStoreTest, AScoreIsKeptOnlyWhenHigher) {
    BackendAccount me = store_->CreateAnonymousAccount();
    const struct {
        long long score;
        long long kept;
    } steps[] = {{150, 150}, {120, 150}, {150, 150}, {151, 151}};
    for (const auto& step : steps) {
        json stored = Write(me, me.uid, {{"username", "Ann"}, {"score", step.score}});
        EXPECT_EQ(stored["score"], step.kept) << "after writing " << step.score;
    }
    EXPECT_EQ(Stored(me)["score"], 151);
}

TEST_P(BackendStoreTest, TheTopTenAreTheHighestScoresWithTheEarlierOfEqualScoresFirst) {
    std::vector<BackendAccount> players;
    for (int i = 0; i < 11; ++i) {
        players.push_back(store_->CreateAnonymousAccount());
        // The scores run from 100 to 200 in steps of 10, so with eleven players exactly one misses
        // the top ten.
        Write(players.back(), players.back().uid, {{"score", 100 + i * 10}});
    }
    auto top = store_->TopChildren("leaderboard", "score", 10);
    ASSERT_EQ(top.size(), 10u);
    // The list runs from the lowest listed score to the highest: 110 comes first and 200 last.
    EXPECT_EQ(top.front().key, players[1].uid) << "the lowest score (100) is left out";
    for (std::size_t i = 1; i < top.size(); ++i) {
        // Holds here because the scores were written in rising order, so rank order and writing
        // order agree.
        EXPECT_LT(top[i - 1].sequence, top[i].sequence) << "children come in the order first written";
    }
    // An entry written without a name has no username field at all, not an empty one.
    EXPECT_FALSE(top.front().value.contains("username"));

    // A newcomer equal to the lowest listed score ranks below it, so it stays out.
    BackendAccount tie = store_->CreateAnonymousAccount();
    Write(tie, tie.uid, {{"score", 110}});
    top = store_->TopChildren("leaderboard", "score", 10);
    EXPECT_EQ(top.front().key, players[1].uid);
    EXPECT_EQ(top.back().key, players[10].uid);
}

TEST_P(BackendStoreTest, AnotherClientsWriteIsNoticed) {
    auto watcher = Open();
    // The first poll takes in whatever counts as changed on opening. The second must then be
    // quiet, or the wait below could succeed without the write.
    watcher->PollChanged();
    EXPECT_FALSE(watcher->PollChanged());
    BackendAccount me = store_->CreateAnonymousAccount();
    Write(me, me.uid, {{"username", "Ann"}, {"score", 5}});
    bool seen = false;
    // A change may take a moment to reach another client, so this polls up to 100 times with 20 ms
    // between tries, about two seconds in all, and stops at the first notice.
    for (int i = 0; i < 100 && !seen; ++i) {
        seen = watcher->PollChanged();
        if (!seen) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_EQ(watcher->TopChildren("leaderboard", "score", 10).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendStoreTest, ::testing::Values(Kind::Embedded, Kind::Shared),
                         [](const auto& info) {
                             // The returned text becomes the suffix of the test's name.
                             return info.param == Kind::Embedded ? "Embedded" : "Shared";
                         });

// The game's role reaches the tables only through the functions.
TEST(SharedBackendGrants, TheGameRoleCannotTouchTheTablesDirectly) {
    hunt::test::TestDatabase database;
    if (database.noServer()) {
        GTEST_SKIP() << database.error();
    }
    ASSERT_TRUE(database.error().empty()) << database.error();
    PostgresBackendStore game(database.gameAddress());
    BackendAccount me = game.CreateAnonymousAccount();
    // Covers reading, changing, adding and deleting rows, calling an internal function and
    // creating a table; the game's role must be refused each of them.
    const char* statements[] = {
        "SELECT * FROM hunt.leaderboard",
        "SELECT * FROM hunt.accounts",
        "UPDATE hunt.leaderboard SET score = 1",
        "INSERT INTO hunt.leaderboard (uid, score) SELECT uid, 1 FROM hunt.accounts",
        "SELECT hunt.check_secret(gen_random_uuid(), 'x')",
        "CREATE TABLE public.scratch (a int)",
        "DELETE FROM hunt.accounts",
    };
    for (const char* sql : statements) {
        EXPECT_THROW(game.Query(sql), BackendRefused) << sql;
    }
    // The game's role can't read the hash, so a second store connects with the admin address. The
    // hash is encoded as hex text to compare it with the secret as a string.
    PostgresBackendStore admin(database.adminAddress());
    auto hashes =
        admin.Query("SELECT encode(secret_hash, 'hex') FROM hunt.accounts WHERE uid = $1::uuid", {me.uid});
    ASSERT_EQ(hashes.size(), 1u);
    EXPECT_NE(hashes[0][0].value(), me.secret) << "the server keeps only a hash of the secret";
}
