// The leaderboard's cost on each back end: 1,000 score submissions through the backend's
// transactions, each followed by the frame in which the top-ten query is evaluated again and its
// child events are delivered. The shared back end runs on the test PostgreSQL server
// (HUNT_TEST_POSTGRES, or a throw-away one started for the run).

#include "engine/core/Engine.h"
#include "engine/sdk/Backend.h"
#include "engine/sdk/BackendDatabase.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// With 50 players taking turns, 1,000 submissions give each player 20.
constexpr int kSubmissions = 1000;
constexpr int kPlayers = 50;

void Submissions(benchmark::State& state, bool shared) {
    std::unique_ptr<hunt::test::TestDatabase> database;
    if (shared) {
        // Made once, outside the loop, so the server outlives every engine that connects to it.
        database = std::make_unique<hunt::test::TestDatabase>();
        if (!database->error().empty()) {
            state.SkipWithError(database->error().c_str());
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        hunt::test::TempFolder folder;
        EngineConfig config;
        config.dataFolder = folder.string();
        auto engine = std::make_unique<Engine>(config);
        if (database) {
            // The address is set before Backend::Current() is first asked for in this iteration.
            Backend::Settings().sharedAddress = database->gameAddress();
        }
        BackendStore& store = Backend::Current().store();
        std::vector<BackendAccount> players;
        for (int i = 0; i < kPlayers; ++i) {
            players.push_back(store.CreateAnonymousAccount());
        }
        int events = 0;
        // Ordering by score is ascending, so the last ten children are the ten highest scores.
        DatabaseQuery top = BackendDatabase::DefaultInstance()
                                ->GetReference("leaderboard")
                                .OrderByChild("score")
                                .LimitToLast(10);
        top.ChildAdded([&](const ChildEvent&) { ++events; });
        top.ChildChanged([&](const ChildEvent&) { ++events; });
        top.ChildRemoved([&](const ChildEvent&) { ++events; });
        // This untimed step keeps the first frame after subscribing out of the measurement.
        engine->Step(1.0f / 60.0f);
        state.ResumeTiming();

        for (int i = 0; i < kSubmissions; ++i) {
            const BackendAccount& who = players[static_cast<std::size_t>(i % kPlayers)];
            const long long score = i;
            store.Update(who, "leaderboard/" + who.uid,
                         [&](const nlohmann::json& current) -> std::optional<nlohmann::json> {
                             // A tie or a lower score returns no new value. Scores rise with i, so
                             // player 0 goes from 0 to 50 at i = 50 and this branch stays a guard.
                             // On an empty board, each submission from i = 10 on enters the top
                             // ten and pushes out the lowest: 10 replaces 0.
                             if (current.is_object() && current.value("score", 0LL) >= score) {
                                 return std::nullopt;
                             }
                             return nlohmann::json{{"username", "P"}, {"score", score}};
                         });
            engine->Step(1.0f / 60.0f);
        }
        benchmark::DoNotOptimize(events);
        state.PauseTiming();
        // The engine goes while the counter its listeners refer to and the data folder still
        // exist; left to scope end, the counter would die first.
        engine.reset();
        // The timer must run again here because the next iteration starts by pausing it.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSubmissions);
}

void BM_EmbeddedSubmissionsAndTopTen(benchmark::State& state) {
    Submissions(state, false);
}
void BM_SharedSubmissionsAndTopTen(benchmark::State& state) {
    Submissions(state, true);
}

// The count is fixed at three iterations, so each back end does 3,000 timed submissions per run.
BENCHMARK(BM_EmbeddedSubmissionsAndTopTen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SharedSubmissionsAndTopTen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
