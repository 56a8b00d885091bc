#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// An account of the backend: its user id, the secret that proves it (kept by the client only)
// and its display name.
struct BackendAccount {
    std::string uid;
    std::string secret;
    std::string displayName;
};

// One child of a database node, with the order in which children were first written.
struct BackendChild {
    std::string key;
    nlohmann::json value;
    long long sequence = 0;
};

// A request the backend refused (bad credentials, another user's row, a value the rules forbid).
class BackendRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the backend keeps accounts and the database: SQLite on this machine or a shared
// PostgreSQL server. Every call checks the account's secret and the database's write rules
// itself; failures throw (BackendRefused for refusals, std::runtime_error for broken storage).
class BackendStore {
public:
    virtual ~BackendStore() = default;

    // Makes a new anonymous account with a fresh user id and secret.
    virtual BackendAccount CreateAnonymousAccount() = 0;
    // The account with this id when the secret matches it; nothing otherwise.
    virtual std::optional<BackendAccount> SignIn(const std::string& uid, const std::string& secret) = 0;
    // Changes the account's display name.
    virtual void SetDisplayName(const BackendAccount& account, const std::string& name) = 0;
    // Runs `change` over the value at `path` (null when there is none) and writes what it returns,
    // all in one transaction; nothing is written when it returns nothing. Returns the value stored
    // at the end.
    virtual nlohmann::json
    Update(const BackendAccount& account, const std::string& path,
           const std::function<std::optional<nlohmann::json>(const nlohmann::json&)>& change) = 0;
    // The `limit` children of `path` with the highest number under `orderBy` (ties: the child
    // written first counts as higher), in the order they were first written.
    virtual std::vector<BackendChild> TopChildren(const std::string& path, const std::string& orderBy,
                                                  int limit) = 0;
    // Whether anything may have changed since the last call, by this client or any other.
    virtual bool PollChanged() = 0;
};

} // namespace engine
