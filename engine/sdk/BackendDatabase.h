#pragma once

#include "engine/sdk/BackendTask.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {

// A value read from the database, with the key of its node.
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, nlohmann::json value) : key_(std::move(key)), value_(std::move(value)) {}

    const std::string& Key() const { return key_; }
    const nlohmann::json& Value() const { return value_; }
    bool Exists() const { return !value_.is_null(); }
    bool HasChild(const std::string& name) const { return value_.is_object() && value_.contains(name); }
    DataSnapshot Child(const std::string& name) const;
    // The value as text: a string as it is, a number in decimal, nothing as empty.
    std::string ToText() const;

private:
    std::string key_;
    nlohmann::json value_;
};

// A child event of a query: the child, or a database error.
struct ChildEvent {
    // Empty unless the event reports an error.
    std::string DatabaseError;
    DataSnapshot Snapshot;
};

// The value a transaction works on.
struct MutableData {
    nlohmann::json Value;
};

// What a transaction function decides.
enum class TransactionResult { Success, Abort };

// Children of a node, ordered by one of their values and limited to the last ones.
class DatabaseQuery {
public:
    explicit DatabaseQuery(std::string path) : path_(std::move(path)) {}

    DatabaseQuery OrderByChild(const std::string& child) const;
    DatabaseQuery LimitToLast(int count) const;
    // Subscribes a handler; returns its id for RemoveListener.
    int ChildAdded(std::function<void(const ChildEvent&)> handler) const;
    int ChildChanged(std::function<void(const ChildEvent&)> handler) const;
    int ChildRemoved(std::function<void(const ChildEvent&)> handler) const;
    static void RemoveListener(int id);

    const std::string& path() const { return path_; }

protected:
    std::string path_;
    std::string orderBy_;
    int limit_ = 100;
};

// A node of the database by its path.
class DatabaseReference : public DatabaseQuery {
public:
    using DatabaseQuery::DatabaseQuery;

    DatabaseReference Child(const std::string& name) const;
    // Runs `update` over the node's current value as the signed-in user and writes its result;
    // `done` gets the value stored at the end.
    void RunTransaction(std::function<TransactionResult(MutableData&)> update,
                        std::function<void(const BackendTask<DataSnapshot>&)> done) const;
};

// The realtime database of the backend.
class BackendDatabase {
public:
    static BackendDatabase* DefaultInstance();
    DatabaseReference GetReference(const std::string& path) const { return DatabaseReference(path); }
};

// The backend's default app (the handle the dependency check gives out).
class BackendApp {
public:
    static BackendApp* DefaultInstance();
};

} // namespace engine
