/*
 * Runs the sign-in, transaction and query interfaces through the engine loop against both kinds of
 * back end. A call returns at once and its answer comes through a callback in a later frame, so
 * the tests make the call, step frames and then look at what the callbacks recorded. The fixture
 * chooses the back end from the test parameter and puts it in use in SetUp, before any call is
 * made. Callbacks write to local variables by reference, which is why frames are stepped before
 * those go out of scope.
 */
#include "engine/sdk/Backend.h"
#include "engine/sdk/BackendAuth.h"
#include "engine/sdk/BackendDatabase.h"
#include "tests/support/BackendTarget.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using hunt::test::BackendKind;

namespace {

// The backend driven by the engine loop over both back ends.
class BackendTest : public hunt::test::EngineFixture, public ::testing::WithParamInterface<BackendKind> {
protected:
    BackendTest() : target_(GetParam()) {}
    void SetUp() override { HUNT_USE_BACKEND(target_); }

    // Returns an empty user when signing in fails, since the assertion leaves just the callback
    // and not this method.
    BackendAuth::User SignIn() {
        BackendAuth::User user;
        BackendAuth::DefaultInstance()->SignInAnonymouslyAsync(
            [&](const BackendTask<BackendAuth::User>& task) {
                ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Exception;
                user = task.Result;
            });
        Frames(2);
        return user;
    }
    void Submit(long long score) {
        bool done = false;
        DatabaseReference entry = BackendDatabase::DefaultInstance()
                                      ->GetReference("leaderboard")
                                      .Child(BackendAuth::DefaultInstance()->CurrentUser()->UserId);
        entry.RunTransaction(
            [score](MutableData& data) {
                data.Value = {{"score", score}};
                return TransactionResult::Success;
            },
            [&](const BackendTask<DataSnapshot>& task) {
                EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.Exception;
                done = true;
            });
        Frames(2);
        EXPECT_TRUE(done);
    }

    hunt::test::BackendTarget target_;
};

TEST_P(BackendTest, AnswersArriveInALaterFrameAndTheAccountSurvivesARestart) {
    int notices = 0;
    BackendAuth::DefaultInstance()->SubscribeStateChanged([&] { ++notices; });
    EXPECT_EQ(notices, 0) << "nothing is answered in the calling frame";
    Frames(1);
    EXPECT_EQ(notices, 1) << "a first notice soon after subscribing";
    EXPECT_FALSE(BackendAuth::DefaultInstance()->CurrentUser());

    bool answered = false;
    BackendAuth::DefaultInstance()->SignInAnonymouslyAsync([&](const auto&) { answered = true; });
    EXPECT_FALSE(answered);
    Frames(1);
    EXPECT_TRUE(answered);
    // The first notice came from subscribing, the second from signing in.
    EXPECT_EQ(notices, 2);
    BackendAuth::User user = BackendAuth::DefaultInstance()->CurrentUser();
    ASSERT_TRUE(user);

    bool named = false;
    BackendAuth::DefaultInstance()->UpdateDisplayNameAsync(
        user, "Ann", [&](const BackendTask<bool>& task) { named = task.IsCompletedSuccessfully(); });
    Frames(1);
    EXPECT_TRUE(named);

    Restart();
    // The restarted engine has to be pointed at the same back end again before the user is asked
    // for. The user is then there without a frame being stepped.
    target_.Use();
    BackendAuth::User again = BackendAuth::DefaultInstance()->CurrentUser();
    ASSERT_TRUE(again) << "the account is kept on this device";
    EXPECT_EQ(again->UserId, user->UserId);
    EXPECT_EQ(again->DisplayName, "Ann");
}

TEST_P(BackendTest, ATransactionWithoutAUserOrAgainstTheRulesFaults) {
    std::vector<std::string> failures;
    // Records faults alone, so a transaction that wrongly succeeds shows up as a count that is too
    // low.
    auto record = [&](const BackendTask<DataSnapshot>& task) {
        if (task.IsFaulted) {
            failures.push_back(task.Exception);
        }
    };
    // Builds a change function with its own copy of the value, because the transaction runs it
    // after this call has returned.
    auto set = [](nlohmann::json value) {
        return [value](MutableData& data) {
            data.Value = value;
            return TransactionResult::Success;
        };
    };
    DatabaseReference board = BackendDatabase::DefaultInstance()->GetReference("leaderboard");
    board.Child("someone").RunTransaction(set({{"score", 1}}), record);
    Frames(2);
    ASSERT_EQ(failures.size(), 1u) << "no user signed in";

    BackendAuth::User me = SignIn();
    // Someone else's row is refused even with a user signed in, and so is a score of 1.5 in the
    // user's own row. With the earlier failure that makes three.
    board.Child("someone").RunTransaction(set({{"score", 1}}), record);
    board.Child(me->UserId).RunTransaction(set({{"score", 1.5}}), record);
    Frames(2);
    EXPECT_EQ(failures.size(), 3u);
}

TEST_P(BackendTest, ChildEventsFollowTheTopOfTheQuery) {
    std::vector<std::string> events;
    // LimitToLast keeps the end of the ascending order, so this query follows the two highest
    // scores.
    DatabaseQuery top =
        BackendDatabase::DefaultInstance()->GetReference("leaderboard").OrderByChild("score").LimitToLast(2);
    auto log = [&](const char* kind) {
        return [&events, kind](const ChildEvent& e) {
            events.push_back(std::string(kind) + " " + e.Snapshot.Child("score").ToText());
        };
    };
    top.ChildAdded(log("added"));
    top.ChildChanged(log("changed"));
    int removed = top.ChildRemoved(log("removed"));
    // Steps a frame on the empty board first, to show that subscribing alone raises no event.
    Frames(1);
    EXPECT_TRUE(events.empty());

    // Other players write straight to the store.
    BackendStore& store = Backend::Current().store();
    auto write = [&](const BackendAccount& who, long long score) {
        store.Update(who, "leaderboard/" + who.uid, [&](const nlohmann::json&) {
            return nlohmann::json{{"score", score}};
        });
        // One frame for each write keeps the changes apart, so every write gives its own events.
        Frames(1);
    };
    BackendAccount a = store.CreateAnonymousAccount();
    BackendAccount b = store.CreateAnonymousAccount();
    BackendAccount c = store.CreateAnonymousAccount();
    write(a, 100);
    write(b, 200);
    // The top two were 100 and 200. This score enters and pushes 100 out, which gives "added 250"
    // and then "removed 100".
    write(c, 250);
    // This player is already in the top two, so the new score is a change and not an addition.
    write(b, 300);
    write(a, 150); // below the top two: no event
    EXPECT_EQ(events,
              (std::vector<std::string>{"added 100", "added 200", "added 250", "removed 100", "changed 300"}))
        << ::testing::PrintToString(events);

    DatabaseQuery::RemoveListener(removed);
    // The score enters the top two and 250 drops out. A listener still attached would add "removed
    // 250" after "added 400", so the last entry shows whether it is gone.
    write(a, 400);
    EXPECT_EQ(events.back(), "added 400") << "a removed listener hears nothing";
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendTest, ::testing::Values(BackendKind::Embedded, BackendKind::Shared),
                         [](const auto& info) { return hunt::test::BackendName(info.param); });

} // namespace
