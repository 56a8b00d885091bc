/*
 * Keeps the leaderboard and accounts on a PostgreSQL server through one blocking libpq connection.
 * The account, entry and ranking methods send their SQL through Query, which turns server errors
 * into either BackendRefused or a runtime_error. The constructor subscribes to change notices, and
 * PollChanged later collects them together with a flag for this client's own writes. Update reads
 * an entry, lets the caller change it and sends the result back, leaving the final decision to the
 * server.
 */
#include "engine/sdk/PostgresBackendStore.h"

#include "engine/sdk/LeaderboardRules.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Errors of the classes a refusal raises: access rule, data, integrity, raised by a function.
bool IsRefusal(const char* state) {
    if (!state) {
        return false;
    }
    // The first two characters of an SQLSTATE are its class, and rfind from position 0 tests just
    // that prefix: 23505 is a refusal, 08006 (a lost connection) is not.
    std::string code(state);
    return code.rfind("42", 0) == 0 || code.rfind("22", 0) == 0 || code.rfind("23", 0) == 0 ||
           code.rfind("P0", 0) == 0;
}

nlohmann::json ParseJson(const std::optional<std::string>& text) {
    if (!text) {
        return nullptr;
    }
    // With exceptions turned off, bad text gives a discarded value, which becomes null just like
    // an absent one.
    nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
    return value.is_discarded() ? nlohmann::json() : value;
}

} // namespace

PostgresBackendStore::PostgresBackendStore(const std::string& address) {
    connection_ = PQconnectdb(address.c_str());
    if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
        // The message is copied before PQfinish frees the connection that owns it. The destructor
        // does not run when a constructor throws, so the connection is closed here.
        std::string message = connection_ ? PQerrorMessage(connection_) : "out of memory";
        PQfinish(connection_);
        connection_ = nullptr;
        throw std::runtime_error("shared backend: " + message);
    }
    Query("LISTEN hunt_leaderboard");
}

PostgresBackendStore::~PostgresBackendStore() {
    PQfinish(connection_);
}

std::vector<std::vector<std::optional<std::string>>>
PostgresBackendStore::Query(const std::string& sql, const std::vector<std::string>& parameters) {
    // These pointers refer to the caller's strings, which must stay unchanged until the statement
    // has run.
    std::vector<const char*> values;
    for (const std::string& p : parameters) {
        values.push_back(p.c_str());
    }
    // No parameter types are given, so the server infers them; that is why the statements cast
    // with $1::uuid or $4::jsonb. This call accepts a single statement at a time.
    ResultPtr result(PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                  values.data(), nullptr, nullptr, 0),
                     &PQclear);
    ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    // A command without rows, such as LISTEN, is a success too and returns an empty list.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const char* primary = result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        std::string message = primary ? primary : PQerrorMessage(connection_);
        if (result && IsRefusal(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE))) {
            throw BackendRefused(message);
        }
        throw std::runtime_error("shared backend: " + message);
    }
    std::vector<std::vector<std::optional<std::string>>> rows;
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < PQnfields(result.get()); ++c) {
            if (PQgetisnull(result.get(), r, c)) {
                row.emplace_back(std::nullopt);
            } else {
                row.emplace_back(PQgetvalue(result.get(), r, c));
            }
        }
    }
    return rows;
}

BackendAccount PostgresBackendStore::CreateAnonymousAccount() {
    auto rows = Query("SELECT account_uid, account_secret FROM hunt.sign_in_anonymously()");
    return BackendAccount{rows.at(0).at(0).value(), rows.at(0).at(1).value(), ""};
}

std::optional<BackendAccount> PostgresBackendStore::SignIn(const std::string& uid,
                                                           const std::string& secret) {
    // Only a refusal means a failed sign-in. Connection trouble still throws, so callers can tell
    // a wrong secret from an unreachable server.
    try {
        auto rows = Query("SELECT hunt.sign_in($1::uuid, $2)", {uid, secret});
        return BackendAccount{uid, secret, rows.at(0).at(0).value_or("")};
    } catch (const BackendRefused&) {
        return std::nullopt;
    }
}

void PostgresBackendStore::SetDisplayName(const BackendAccount& account, const std::string& name) {
    Query("SELECT hunt.set_display_name($1::uuid, $2, $3)", {account.uid, account.secret, name});
}

nlohmann::json PostgresBackendStore::Update(
    const BackendAccount& account, const std::string& path,
    const std::function<std::optional<nlohmann::json>(const nlohmann::json&)>& change) {
    // Checked first, so a path outside the leaderboard is refused without asking the server.
    const std::string key = LeaderboardRules::EntryKey(path);
    nlohmann::json stored = ParseJson(
        Query("SELECT hunt.read_entry($1::uuid, $2, $3)", {account.uid, account.secret, key}).at(0).at(0));
    // `change` sees null when nothing is stored. Returning nullopt or an equal value skips the
    // write, and the stored entry is the result.
    std::optional<nlohmann::json> written = change(stored);
    if (!written || *written == stored) {
        return stored;
    }
    // The server keeps the higher score, so a write racing another client's can only lose to a
    // higher score, never overwrite one.
    wroteSincePoll_ = true;
    return ParseJson(Query("SELECT hunt.write_entry($1::uuid, $2, $3, $4::jsonb)",
                           {account.uid, account.secret, key, written->dump()})
                         .at(0)
                         .at(0));
}

std::vector<BackendChild> PostgresBackendStore::TopChildren(const std::string& path,
                                                            const std::string& orderBy, int limit) {
    if (path != LeaderboardRules::kNode || orderBy != "score") {
        throw BackendRefused("permission denied: only the leaderboard's top ten by score can be read");
    }
    // The sequence decides between equal scores, which matters for who makes the cut. The limit is
    // clamped, so 25 asks for 10 rows and -3 for none.
    auto rows =
        Query("SELECT key, username, score, sequence FROM hunt.top_ten ORDER BY score DESC, sequence ASC"
              " LIMIT $1",
              {std::to_string(std::clamp(limit, 0, 10))});
    std::vector<BackendChild> children;
    for (const auto& row : rows) {
        nlohmann::json value{{"score", std::stoll(row.at(2).value())}};
        // A player without a name gets no "username" field at all, rather than a null one.
        if (row.at(1)) {
            value["username"] = *row.at(1);
        }
        children.push_back({row.at(0).value(), value, std::stoll(row.at(3).value())});
    }
    // The query picks the best scores, but the result goes out by sequence: 90 with sequence 7 and
    // 80 with sequence 3 return as 80, 90. Callers must rank them by score themselves.
    std::sort(children.begin(), children.end(),
              [](const BackendChild& a, const BackendChild& b) { return a.sequence < b.sequence; });
    return children;
}

bool PostgresBackendStore::PollChanged() {
    // Notices that have arrived must be read from the socket first, as PQnotifies only returns
    // those already taken in. This does not wait for new ones.
    if (!PQconsumeInput(connection_)) {
        throw std::runtime_error(std::string("shared backend: ") + PQerrorMessage(connection_));
    }
    // The flag starts out true, so the first poll reports a change and prompts an initial read. It
    // is cleared only after the input was read, so a failed poll does not lose it.
    bool changed = wroteSincePoll_;
    wroteSincePoll_ = false;
    // Empties the whole queue, so several notices count as one change. Each notice belongs to the
    // caller and is freed here.
    while (PGnotify* notice = PQnotifies(connection_)) {
        changed = true;
        PQfreemem(notice);
    }
    return changed;
}

} // namespace engine
