/*
 * OnFrameBegin drives everything here: it first runs the answers that are due, then polls the
 * store and compares each listener's query with the result it saw last. The store is opened on
 * first use, and that step also settles whether the shared or the embedded backend is in use. The
 * preference keys for the account depend on that choice, so store() has to run before
 * PreferencePrefix. Subscriptions and child listeners draw their ids from one counter.
 */
#include "engine/sdk/Backend.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/BackendDatabase.h"
#include "engine/sdk/PostgresBackendStore.h"
#include "engine/sdk/SqliteBackendStore.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace engine {

Backend::Backend() = default;
Backend::~Backend() = default;

Backend& Backend::Current() {
    return Engine::current().Get<Backend>();
}

BackendSettings& Backend::Settings() {
    return Current().settings_;
}

BackendStore& Backend::store() {
    // The settings are read only while no store exists, so later changes to the address have no
    // effect. If opening throws, store_ stays empty and the next call tries again.
    if (!store_) {
        address_ = settings_.sharedAddress;
        if (address_.empty()) {
            if (const char* env = std::getenv("HUNT_BACKEND_URL")) {
                address_ = env;
            }
        }
        if (address_.empty()) {
            store_ = std::make_unique<SqliteBackendStore>(DataFolder::Path() / "backend.sqlite");
        } else {
            store_ = std::make_unique<PostgresBackendStore>(address_);
        }
    }
    return *store_;
}

// Answers false until store() has settled the address.
bool Backend::shared() const {
    return !address_.empty();
}

void Backend::Later(std::function<void()> work) {
    schedule_.After(settings_.answerDelay, [work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Errorf("backend: {}", e.what());
        }
    });
}

// Separate keys let a device keep one account for the shared server and another for the embedded
// store.
std::string Backend::PreferencePrefix() const {
    return shared() ? "sdk.backend.shared." : "sdk.backend.embedded.";
}

void Backend::RestoreAccount() {
    if (restored_) {
        return;
    }
    // Set before the attempt, so a failed restore is not repeated on every access to the user or
    // account.
    restored_ = true;
    try {
        // Opens the store first, because the key prefix below depends on the address it settles.
        BackendStore& s = store();
        PreferenceStore& prefs = Engine::current().Get<PreferenceStore>();
        std::string uid = prefs.GetString(PreferencePrefix() + "uid");
        std::string secret = prefs.GetString(PreferencePrefix() + "secret");
        if (uid.empty() || secret.empty()) {
            return;
        }
        if (auto account = s.SignIn(uid, secret)) {
            account_ = *account;
            user_ = std::make_shared<BackendUser>(BackendUser{account->uid, account->displayName, "", ""});
        } else {
            Log::Warningf("backend: the stored account {} is not known here; a new one will be made", uid);
        }
    } catch (const std::exception& e) {
        Log::Errorf("backend: cannot restore the account: {}", e.what());
    }
}

// The store must already be open, so that the account is saved under the right prefix. User and
// account are both replaced before the handlers run, so they see the new state. Code holding the
// earlier user pointer keeps the earlier user.
void Backend::SetSignedIn(BackendAccount account) {
    PreferenceStore& prefs = Engine::current().Get<PreferenceStore>();
    prefs.SetString(PreferencePrefix() + "uid", account.uid);
    prefs.SetString(PreferencePrefix() + "secret", account.secret);
    user_ = std::make_shared<BackendUser>(BackendUser{account.uid, account.displayName, "", ""});
    account_ = std::move(account);
    NotifyStateChanged();
}

int Backend::SubscribeStateChanged(std::function<void()> handler) {
    RestoreAccount();
    int id = ++lastId_;
    stateHandlers_.emplace_back(id, std::move(handler));
    // The first notice comes soon after subscribing, as with a freshly started service.
    Later([this, id] {
        // Looked up by id when the notice is due, so a handler unsubscribed in the meantime is not
        // called. The copy lets the handler unsubscribe itself while it runs, and the break avoids
        // walking on over a list it may have changed.
        for (auto& [handlerId, handler] : stateHandlers_) {
            if (handlerId == id) {
                auto copy = handler;
                copy();
                break;
            }
        }
    });
    return id;
}

void Backend::UnsubscribeStateChanged(int id) {
    std::erase_if(stateHandlers_, [id](const auto& h) { return h.first == id; });
}

void Backend::NotifyStateChanged() {
    // Works on a copy because handlers may subscribe or unsubscribe. One removed during this round
    // is still called in it.
    auto handlers = stateHandlers_;
    for (auto& [id, handler] : handlers) {
        try {
            handler();
        } catch (const std::exception& e) {
            Log::Errorf("backend state-change handler failed: {}", e.what());
        }
    }
}

int Backend::AddListener(std::string path, std::string orderBy, int limit, ChildEventKind kind,
                         std::function<void(const ChildEvent&)> handler) {
    int id = ++lastId_;
    // Held by pointer so that a listener stays at its address when a handler adds another and the
    // vector grows. It starts unprimed, which makes OnFrameBegin query it even when the store
    // reports no change.
    listeners_.push_back(std::make_unique<Listener>(
        Listener{id, std::move(path), std::move(orderBy), limit, kind, std::move(handler), {}, false}));
    return id;
}

void Backend::RemoveListener(int id) {
    for (auto& listener : listeners_) {
        if (listener && listener->id == id) {
            // Only empties the slot; OnFrameBegin erases it later, so positions do not shift under
            // a walk in progress.
            listener.reset();
        }
    }
}

// Compares the keys of the last result with those of the new one. If a, b, c were known and the
// query now gives a, c, d, a Removed listener hears of b and an Added listener of d. With a limit,
// a child pushed out of the top counts as removed although it may still exist. An Added listener's
// first run reports every child found, since nothing is known yet.
void Backend::Evaluate(Listener& listener) {
    std::vector<BackendChild> now;
    try {
        now = store().TopChildren(listener.path, listener.orderBy, listener.limit);
    } catch (const std::exception& e) {
        Log::Errorf("backend query {} failed: {}", listener.path, e.what());
        // The known children stay as they were. An unprimed listener is queried again next frame,
        // a primed one at the next reported change.
        listener.handler(ChildEvent{e.what(), {}});
        return;
    }
    std::map<std::string, const BackendChild*> before;
    for (const BackendChild& child : listener.known) {
        before[child.key] = &child;
    }
    std::vector<ChildEvent> events;
    if (listener.kind == ChildEventKind::Removed) {
        for (const BackendChild& old : listener.known) {
            if (std::none_of(now.begin(), now.end(),
                             [&](const BackendChild& c) { return c.key == old.key; })) {
                events.push_back({"", DataSnapshot(old.key, old.value)});
            }
        }
    } else if (listener.primed || listener.kind == ChildEventKind::Added) {
        for (const BackendChild& child : now) {
            auto it = before.find(child.key);
            bool report = listener.kind == ChildEventKind::Added
                              ? it == before.end()
                              : it != before.end() && it->second->value != child.value;
            if (report) {
                events.push_back({"", DataSnapshot(child.key, child.value)});
            }
        }
    }
    // Stored before the handlers run, so a handler that throws does not cause the same events to
    // be reported again. The pointers in the map above are invalid from here on.
    listener.known = std::move(now);
    listener.primed = true;
    // A handler may remove its own listener, so the calls use a copy and do not touch the listener
    // again.
    auto handler = listener.handler;
    for (const ChildEvent& event : events) {
        handler(event);
    }
}

void Backend::OnFrameBegin() {
    schedule_.RunDue();
    std::erase_if(listeners_, [](const auto& l) { return !l; });
    if (listeners_.empty()) {
        return;
    }
    bool changed = false;
    try {
        // Asked once per frame for all listeners together, and not at all when there are none.
        changed = store().PollChanged();
    } catch (const std::exception& e) {
        Log::Errorf("backend: {}", e.what());
        return;
    }
    // Handlers may add or remove listeners: walk by index over the listeners present now.
    const std::size_t count = listeners_.size();
    // Listeners added by a handler lie beyond count and get their first query next frame.
    for (std::size_t i = 0; i < count; ++i) {
        Listener* listener = listeners_[i].get();
        if (listener && (changed || !listener->primed)) {
            try {
                Evaluate(*listener);
            } catch (const std::exception& e) {
                Log::Errorf("backend child-event handler failed: {}", e.what());
            }
        }
    }
}

} // namespace engine
