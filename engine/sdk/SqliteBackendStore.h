#pragma once

#include "engine/sdk/BackendStore.h"

#include <filesystem>
#include <memory>

struct sqlite3;

namespace engine {

// The embedded back end: accounts and the database in one SQLite file. Several game processes on
// one machine may share the file; each sees the others' writes through PollChanged.
class SqliteBackendStore : public BackendStore {
public:
    explicit SqliteBackendStore(const std::filesystem::path& file);
    ~SqliteBackendStore() override;

    BackendAccount CreateAnonymousAccount() override;
    std::optional<BackendAccount> SignIn(const std::string& uid, const std::string& secret) override;
    void SetDisplayName(const BackendAccount& account, const std::string& name) override;
    nlohmann::json
    Update(const BackendAccount& account, const std::string& path,
           const std::function<std::optional<nlohmann::json>(const nlohmann::json&)>& change) override;
    std::vector<BackendChild> TopChildren(const std::string& path, const std::string& orderBy,
                                          int limit) override;
    bool PollChanged() override;

private:
    class Statement;
    void Execute(const char* sql);
    void RequireAccount(const BackendAccount& account);
    long long DataVersion();

    sqlite3* db_ = nullptr;
    long long dataVersion_ = -1;
    bool wroteSincePoll_ = true;
};

} // namespace engine
