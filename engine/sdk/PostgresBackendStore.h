#pragma once

#include "engine/sdk/BackendStore.h"

#include <string>
#include <vector>

struct pg_conn;

namespace engine {

// The shared back end: a PostgreSQL server (schema in scripts/backend/schema.sql) reached through
// libpq as the game's role, which may only call the sign-in and entry functions and read the
// top-ten view; the server enforces the write rules. Changes by any client arrive through
// LISTEN/NOTIFY on the channel "hunt_leaderboard".
class PostgresBackendStore : public BackendStore {
public:
    // Connects to `address`; throws when the server cannot be reached.
    explicit PostgresBackendStore(const std::string& address);
    ~PostgresBackendStore() override;

    BackendAccount CreateAnonymousAccount() override;
    std::optional<BackendAccount> SignIn(const std::string& uid, const std::string& secret) override;
    void SetDisplayName(const BackendAccount& account, const std::string& name) override;
    nlohmann::json
    Update(const BackendAccount& account, const std::string& path,
           const std::function<std::optional<nlohmann::json>(const nlohmann::json&)>& change) override;
    std::vector<BackendChild> TopChildren(const std::string& path, const std::string& orderBy,
                                          int limit) override;
    bool PollChanged() override;

    // Runs one statement with text parameters; rows of text (an absent value reads as nullopt).
    // Refusals of the server throw BackendRefused.
    std::vector<std::vector<std::optional<std::string>>>
    Query(const std::string& sql, const std::vector<std::string>& parameters = {});

private:
    pg_conn* connection_ = nullptr;
    bool wroteSincePoll_ = true;
};

} // namespace engine
