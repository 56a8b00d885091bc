/*
 * Turns database paths into queries, child listeners and transactions, and passes the work to the
 * current engine's Backend. Queries and references are plain values holding a path, an order key
 * and a limit, so building one touches no storage. A transaction is queued with Later, runs
 * against the store as the signed-in account, and reports success or failure through its task.
 */
#include "engine/sdk/BackendDatabase.h"

#include "engine/core/Engine.h"
#include "engine/sdk/Backend.h"

namespace engine {

DataSnapshot DataSnapshot::Child(const std::string& name) const {
    // A missing child gives a snapshot with the asked key and a null value, so lookups can be
    // chained. HasChild has to come first because at() throws on a missing key or a value that is
    // not an object.
    return DataSnapshot(name, HasChild(name) ? value_.at(name) : nlohmann::json());
}

std::string DataSnapshot::ToText() const {
    if (value_.is_string()) {
        return value_.get<std::string>();
    }
    // dump() would write null as the text "null", hence the separate test. The number 12 gives
    // "12", and an object gives its JSON text.
    return value_.is_null() ? "" : value_.dump();
}

DatabaseQuery DatabaseQuery::OrderByChild(const std::string& child) const {
    DatabaseQuery query = *this;
    query.orderBy_ = child;
    return query;
}

DatabaseQuery DatabaseQuery::LimitToLast(int count) const {
    DatabaseQuery query = *this;
    query.limit_ = count;
    return query;
}

int DatabaseQuery::ChildAdded(std::function<void(const ChildEvent&)> handler) const {
    return Backend::Current().AddListener(path_, orderBy_, limit_, Backend::ChildEventKind::Added,
                                          std::move(handler));
}

int DatabaseQuery::ChildChanged(std::function<void(const ChildEvent&)> handler) const {
    return Backend::Current().AddListener(path_, orderBy_, limit_, Backend::ChildEventKind::Changed,
                                          std::move(handler));
}

int DatabaseQuery::ChildRemoved(std::function<void(const ChildEvent&)> handler) const {
    return Backend::Current().AddListener(path_, orderBy_, limit_, Backend::ChildEventKind::Removed,
                                          std::move(handler));
}

void DatabaseQuery::RemoveListener(int id) {
    // Looks the Backend up without requiring it, so a listener dropped after the engine has gone
    // is a no-op.
    if (Engine* engine = Engine::currentOrNull()) {
        if (Backend* backend = engine->Find<Backend>()) {
            backend->RemoveListener(id);
        }
    }
}

DatabaseReference DatabaseReference::Child(const std::string& name) const {
    // The child starts with the default order and limit, not those set on this query.
    return DatabaseReference(path_ + "/" + name);
}

void DatabaseReference::RunTransaction(std::function<TransactionResult(MutableData&)> update,
                                       std::function<void(const BackendTask<DataSnapshot>&)> done) const {
    // The lambda runs later, when this reference may be gone, so it takes its own copy of the
    // path.
    std::string path = path_;
    Backend::Current().Later([path, update = std::move(update), done = std::move(done)] {
        BackendTask<DataSnapshot> task;
        try {
            Backend& backend = Backend::Current();
            // The account is looked up when the work runs, not when it was requested. The throw is
            // caught below and becomes a faulted task.
            if (!backend.account()) {
                throw BackendRefused("permission denied: no user signed in");
            }
            nlohmann::json stored =
                backend.store().Update(*backend.account(), path,
                                       [&](const nlohmann::json& current) -> std::optional<nlohmann::json> {
                                           MutableData data{current};
                                           // Abort writes nothing but is no fault: the task still
                                           // succeeds, with the value the store holds.
                                           if (update(data) == TransactionResult::Abort) {
                                               return std::nullopt;
                                           }
                                           return data.Value;
                                       });
            // The key is the last path segment: "scores/ann" gives "ann". Without a slash, npos +
            // 1 wraps to 0 and the whole path is the key.
            task.Result = DataSnapshot(path.substr(path.rfind('/') + 1), stored);
        } catch (const std::exception& e) {
            task.IsFaulted = true;
            task.Exception = e.what();
        }
        // Kept outside the try, so an exception thrown by the continuation is not reported as a
        // failed transaction.
        if (done) {
            done(task);
        }
    });
}

BackendDatabase* BackendDatabase::DefaultInstance() {
    static BackendDatabase database; // stateless: the state lives in the current engine's Backend
    return &database;
}

BackendApp* BackendApp::DefaultInstance() {
    static BackendApp app;
    return &app;
}

} // namespace engine
