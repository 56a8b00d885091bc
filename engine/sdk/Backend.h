#pragma once

#include "engine/core/Subsystem.h"
#include "engine/sdk/BackendStore.h"
#include "engine/sdk/BackendTask.h"
#include "engine/sdk/SdkSchedule.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DataSnapshot;
struct ChildEvent;

// Where the backend keeps its data.
struct BackendSettings {
    // The connection address of a shared PostgreSQL server ("host=... port=... dbname=... user=..."
    // or a postgresql:// address); empty means the environment variable HUNT_BACKEND_URL, and
    // when that is empty too the embedded SQLite file "backend.sqlite" in the data folder.
    std::string sharedAddress;
    // Real seconds before an answer arrives (0: the next frame).
    float answerDelay = 0.0f;
};

// A signed-in user as the sign-in service reports it.
struct BackendUser {
    std::string UserId;
    std::string DisplayName;
    std::string Email;
    std::string PhotoUrl;
};

// The local stand-in of the mobile backend: anonymous accounts and a realtime database over a
// BackendStore. Calls return at once; their answers, state changes and child events arrive on the
// main thread in later frames.
class Backend : public Subsystem {
public:
    Backend();
    ~Backend() override;

    static Backend& Current();
    // How the backend is reached; change before the first backend call.
    static BackendSettings& Settings();

    // The store, opened on first use; throws when it cannot be opened.
    BackendStore& store();
    // Whether the store is the shared server.
    bool shared() const;
    SdkSchedule& schedule() { return schedule_; }
    // Runs `work` after the answer delay; its failures are caught and logged.
    void Later(std::function<void()> work);

    // Sign-in state.
    // The signed-in user; the account this device signed in with before is restored first.
    std::shared_ptr<BackendUser> currentUser() {
        RestoreAccount();
        return user_;
    }
    const std::optional<BackendAccount>& account() {
        RestoreAccount();
        return account_;
    }
    void SetSignedIn(BackendAccount account);
    int SubscribeStateChanged(std::function<void()> handler);
    void UnsubscribeStateChanged(int id);

    // Child events of a query.
    enum class ChildEventKind { Added, Changed, Removed };
    int AddListener(std::string path, std::string orderBy, int limit, ChildEventKind kind,
                    std::function<void(const ChildEvent&)> handler);
    void RemoveListener(int id);

    void OnFrameBegin() override;

private:
    struct Listener {
        int id;
        std::string path;
        std::string orderBy;
        int limit;
        ChildEventKind kind;
        std::function<void(const ChildEvent&)> handler;
        std::vector<BackendChild> known;
        bool primed = false;
    };
    void RestoreAccount();
    void NotifyStateChanged();
    void Evaluate(Listener& listener);
    std::string PreferencePrefix() const;

    BackendSettings settings_;
    std::unique_ptr<BackendStore> store_;
    std::string address_;
    bool restored_ = false;
    SdkSchedule schedule_;
    std::shared_ptr<BackendUser> user_;
    std::optional<BackendAccount> account_;
    std::vector<std::pair<int, std::function<void()>>> stateHandlers_;
    std::vector<std::unique_ptr<Listener>> listeners_;
    int lastId_ = 0;
};

} // namespace engine
