/*
 * Mirrors a live top-ten query into scene rows and submits scores by transaction. Awake keeps the
 * first instance and, once the dependency check passes, SetUpDatabase registers three listeners.
 * Their handlers edit `entries`, the shared list of scores, names and rows, and then call
 * UpdateRanks to reorder and recolour the panel. SubmitScore writes to the database alone, so a
 * new score reaches the rows through those listeners.
 */
#include "services/DatabaseHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/BackendAuth.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AuthenticationManager.h"
#include "services/InitializeAnalytics.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

engine::Ref<DatabaseHandler> DatabaseHandler::databaseHandlerInstance;

namespace {

constexpr int kListed = 10;
constexpr const char* kGuest = "Guest";

// "score" as an integer from its text; a missing or non-integer score throws.
int ScoreOf(const engine::DataSnapshot& snapshot) {
    const std::string text = snapshot.Child("score").ToText();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit without reporting an error: "12.5"
    // gives 12 with ".5" left over. Comparing `end` with the end of the text rejects such values.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("leaderboard child " + snapshot.Key() + " has no integer score");
    }
    return value;
}

// "username", or "Guest" when it is missing or empty.
std::string NameOf(const engine::DataSnapshot& snapshot) {
    std::string name = snapshot.HasChild("username") ? snapshot.Child("username").ToText() : "";
    return name.empty() ? kGuest : name;
}

} // namespace

void DatabaseHandler::Awake() {
    if (databaseHandlerInstance && databaseHandlerInstance.get() != this) {
        // The list is handed over before Refresh, because NewRow parents its rows to the surviving
        // instance's container.
        databaseHandlerInstance->leaderboardContainer = leaderboardContainer;
        databaseHandlerInstance->Refresh(blackSlotPrefab);
        engine::Object::Destroy(gameObject());
        return;
    }
    databaseHandlerInstance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    // The check may finish after this object is destroyed; the reference then reads empty and the
    // callback does nothing.
    engine::Ref<DatabaseHandler> self(this);
    engine::Analytics::CheckAndFixDependencies([self](engine::DependencyStatus status) {
        if (!self) {
            return;
        }
        if (status != engine::DependencyStatus::Available) {
            engine::Log::Error(InitializeAnalytics::DependencyError(status));
            return;
        }
        self->SetUpDatabase();
    });
}

void DatabaseHandler::SetUpDatabase() {
    firebaseApp = engine::BackendApp::DefaultInstance();
    defaultInstance = engine::BackendDatabase::DefaultInstance();
    engine::Log::Info("Leaderboard database ready");
    // The order is ascending, so the last ten children are the ten highest scores.
    top10Query = defaultInstance->GetReference("leaderboard").OrderByChild("score").LimitToLast(kListed);
    engine::Ref<DatabaseHandler> self(this);
    // Turns a member handler into a listener that drops events once this object is gone.
    auto forward = [self](void (DatabaseHandler::*handler)(const engine::ChildEvent&)) {
        return [self, handler](const engine::ChildEvent& event) {
            if (self) {
                (self.get()->*handler)(event);
            }
        };
    };
    listeners_.push_back(top10Query->ChildAdded(forward(&DatabaseHandler::HandleChildAdded)));
    listeners_.push_back(top10Query->ChildChanged(forward(&DatabaseHandler::HandleChildChanged)));
    listeners_.push_back(top10Query->ChildRemoved(forward(&DatabaseHandler::HandleChildRemoved)));
}

// A later copy that removed itself in Awake has no listener ids, so its destruction leaves the
// survivor's subscriptions alone.
void DatabaseHandler::OnDestroy() {
    for (int id : listeners_) {
        engine::DatabaseQuery::RemoveListener(id);
    }
    listeners_.clear();
}

// Returns null for an unknown key. The pointer leads into `entries`, so it must not be kept across
// an insertion or removal.
DatabaseHandler::Entry* DatabaseHandler::Find(const std::string& key) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    return it == entries.end() ? nullptr : &it->second;
}

engine::GameObject* DatabaseHandler::NewRow(const engine::Prefab& slotPrefab) {
    return engine::Object::Instantiate(slotPrefab, leaderboardContainer.get());
}

// Names and scores live in `entries`, so a new container can be filled without querying again.
// Each entry is pointed at its new row before UpdateRanks works through the slots.
void DatabaseHandler::Refresh(const engine::Prefab& slotPrefab) {
    for (auto& [key, entry] : entries) {
        engine::GameObject* row = NewRow(slotPrefab);
        UpdateEntryUI(row, entry.name, entry.score);
        entry.slot = row;
    }
    UpdateRanks(true);
}

void DatabaseHandler::HandleChildAdded(const engine::ChildEvent& event) {
    if (!event.DatabaseError.empty()) {
        return;
    }
    const std::string& key = event.Snapshot.Key();
    // A bad score throws here, before a row exists, so no row is left without an entry.
    const int score = ScoreOf(event.Snapshot);
    const std::string name = NameOf(event.Snapshot);
    // A key already listed keeps its row; adding it again would show the user twice.
    if (Find(key)) {
        return;
    }
    engine::GameObject* row = NewRow(blackSlotPrefab);
    UpdateEntryUI(row, name, score);
    entries.emplace_back(key, Entry{score, name, row});
    UpdateRanks(false);
}

void DatabaseHandler::HandleChildChanged(const engine::ChildEvent& event) {
    if (!event.DatabaseError.empty()) {
        return;
    }
    Entry* entry = Find(event.Snapshot.Key());
    if (!entry) {
        return;
    }
    // A bad score throws before the entry or its row is altered.
    const int score = ScoreOf(event.Snapshot);
    entry->score = score;
    entry->name = NameOf(event.Snapshot);
    UpdateEntryUI(entry->slot.get(), entry->name, entry->score);
    UpdateRanks(false);
}

void DatabaseHandler::HandleChildRemoved(const engine::ChildEvent& event) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const auto& e) { return e.first == event.Snapshot.Key(); });
    if (it == entries.end()) {
        return;
    }
    // The row is destroyed while the entry still refers to it. Erasing then keeps the order of the
    // remaining entries, which decides ties in UpdateRanks.
    if (it->second.slot) {
        engine::Object::Destroy(it->second.slot.get());
    }
    entries.erase(it);
    UpdateRanks(false);
}

void DatabaseHandler::UpdateEntryUI(engine::GameObject* row, const std::string& name, int score) {
    // Label 0 is the rank, which depends on the other entries and is therefore left to
    // UpdateRanks. A row with fewer than three labels makes at() throw.
    auto labels = engine::Ref<engine::GameObject>(row)->GetComponentsInChildren<engine::Text>(true);
    labels.at(1)->SetText(name);
    labels.at(2)->SetText(std::to_string(score));
}

// Sorts pointers, so `entries` itself stays in the order of arrival. The stable sort puts the
// earlier of two equal scores first: scores 50, 80, 80 rank as second, third, first entry.
void DatabaseHandler::UpdateRanks(bool /*isRefreshing*/) {
    std::vector<const std::pair<std::string, Entry>*> ranked;
    for (const auto& entry : entries) {
        ranked.push_back(&entry);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto* a, const auto* b) { return a->second.score > b->second.score; });
    const engine::Color grey(96.0f / 255.0f, 96.0f / 255.0f, 96.0f / 255.0f, 1.0f);
    const engine::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < static_cast<int>(std::min<std::size_t>(ranked.size(), kListed)); ++i) {
        const Entry& entry = ranked[static_cast<std::size_t>(i)]->second;
        engine::Transform* row = entry.slot->transform();
        // Rows are placed from index 0 upwards, so moving a later row does not shift those already
        // placed.
        row->SetSiblingIndex(i);
        auto labels = entry.slot->GetComponentsInChildren<engine::Text>(true);
        labels.at(0)->SetText(std::to_string(i + 1));
        labels.at(1)->SetText(entry.name);
        labels.at(2)->SetText(std::to_string(entry.score));
        // Ranks 1, 3, 5 and so on have an even index and turn grey, the others black. The second
        // child gets the same colour at an alpha of 200/255, about 0.78.
        engine::Color base = i % 2 == 0 ? grey : black;
        row->GetChild(0)->GetComponent<engine::Image>()->SetColor(base);
        engine::Color faded = base;
        faded.a = 200.0f / 255.0f;
        row->GetChild(1)->GetComponent<engine::Image>()->SetColor(faded);
        row->GetChild(2)->GetComponent<engine::Image>()->SetColor(base);
    }
}

void DatabaseHandler::SubmitScore(int newScore) {
    AuthenticationManager* auth = AuthenticationManager::authenticationManagerInstance.get();
    engine::BackendAuth::User user = auth ? auth->firebaseUser : nullptr;
    if (!user) {
        engine::Log::Error("No user signed in — can’t submit score.");
        return;
    }
    // The rule may run after this method has returned, so it captures copies of the user's data
    // and not the user.
    const std::string uid = user->UserId;
    const std::string displayName = user->DisplayName;
    const std::string email = user->Email;
    auto rule = [newScore, displayName, email](engine::MutableData& data) {
        // With no stored record the best counts as 0, so a first score is written only when it is
        // above 0.
        long long storedScore = 0;
        std::string storedName;
        if (data.Value.is_object()) {
            if (data.Value.contains("score")) {
                // The stored score is accepted as a number or as text.
                const auto& s = data.Value["score"];
                storedScore = s.is_number() ? s.get<long long>() : std::stoll(s.get<std::string>());
            }
            if (data.Value.contains("username") && data.Value["username"].is_string()) {
                storedName = data.Value["username"].get<std::string>();
            }
        }
        // With 120 stored, a submission of 120 leaves the record untouched and one of 121 replaces
        // it. The comparison sits inside the transaction so that it uses the value the transaction
        // supplies.
        if (storedScore < newScore) {
            // A name already on the board wins over the profile's display name, and the e-mail
            // part is the last resort. If all are empty, an empty name is stored and NameOf shows
            // it as "Guest".
            std::string name = storedName;
            if (name.empty()) {
                name = displayName;
            }
            if (name.empty()) {
                // The e-mail address up to its first "@", or all of it when it has none.
                name = AuthenticationManager::CleanDisplayName(email.substr(0, email.find('@')));
            }
            // This assignment replaces the whole record, so a field other than these two would be
            // lost.
            data.Value = {{"username", name}, {"score", newScore}};
        }
        return engine::TransactionResult::Success;
    };
    engine::BackendDatabase::DefaultInstance()
        ->GetReference("leaderboard")
        .Child(uid)
        .RunTransaction(rule, [uid, newScore](const engine::BackendTask<engine::DataSnapshot>& task) {
            if (task.IsFaulted) {
                engine::Log::Errorf("Score submission for {0} failed: {1}", uid, task.Exception);
                return;
            }
            engine::Log::Infof("Score submitted transactionally for {0}: {1}", uid, newScore);
        });
}
