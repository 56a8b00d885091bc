#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sdk/BackendDatabase.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class BackendApp;
class GameObject;
class Transform;
} // namespace engine

// The duel's online leaderboard: listens to the top-ten query, keeps one row per listed user in
// the panel's list ranked by score, and submits a won duel's total, keeping each user's best.
// Persists from the first scene that holds it; a later copy hands over its list and removes itself.
class DatabaseHandler : public engine::Behaviour {
public:
    // One listed user.
    struct Entry {
        int score = 0;
        std::string name;
        engine::Ref<engine::GameObject> slot;
    };

    // The first instance; persists across scene loads.
    static engine::Ref<DatabaseHandler> databaseHandlerInstance;

    engine::BackendApp* firebaseApp = nullptr;
    engine::BackendDatabase* defaultInstance = nullptr;
    std::optional<engine::DatabaseQuery> top10Query;
    // The rows shown, by user id, in the order they were added.
    std::vector<std::pair<std::string, Entry>> entries;
    // Parent of the rows (the panel's list).
    engine::Ref<engine::Transform> leaderboardContainer;
    // Row template: its labels in hierarchy order are rank, name and score; its first three
    // children carry images.
    engine::Prefab blackSlotPrefab;

    void Awake() override;
    void OnDestroy() override;

    // Posts `newScore` for the signed-in user; kept only when above the stored best.
    void SubmitScore(int newScore);
    // Orders the rows by score and colours them by rank.
    void UpdateRanks(bool isRefreshing);
    // Shows a name and a score in a row.
    void UpdateEntryUI(engine::GameObject* row, const std::string& name, int score);

    void HandleChildAdded(const engine::ChildEvent& event);
    void HandleChildChanged(const engine::ChildEvent& event);
    void HandleChildRemoved(const engine::ChildEvent& event);

private:
    void SetUpDatabase();
    void Refresh(const engine::Prefab& slotPrefab);
    Entry* Find(const std::string& key);
    engine::GameObject* NewRow(const engine::Prefab& slotPrefab);

    std::vector<int> listeners_;
};
