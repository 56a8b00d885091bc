/*
 * Keeps accounts and JSON nodes in two SQLite tables, reached through short-lived prepared
 * statements. Changes to nodes go through Update, which checks the account, reads the entry, lets
 * the caller compute a new value and writes it, all in one transaction. TopChildren reads the
 * nodes back, and PollChanged combines this connection's own writes with SQLite's counter for
 * those of others. SQL failures surface as std::runtime_error, while refused accounts and names
 * raise BackendRefused.
 */
#include "engine/sdk/SqliteBackendStore.h"

#include "engine/sdk/LeaderboardRules.h"
#include "engine/sdk/SecretHash.h"

#include <sqlite3.h>

#include <stdexcept>

namespace engine {

// One prepared statement, finalised when it goes.
class SqliteBackendStore::Statement {
public:
    // Compiles only the first statement in `sql`; scripts of several go through Execute. When
    // preparing fails, SQLite leaves the handle null, so there is nothing to finalise.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("backend database: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the text, which lets
    // callers bind temporaries such as a freshly computed hash.
    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, long long value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // Steps once: true while a row is available.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            return true;
        }
        // A lock still held by another process after the busy timeout also ends up here.
        if (rc != SQLITE_DONE) {
            throw std::runtime_error(std::string("backend database: ") + sqlite3_errmsg(db_));
        }
        return false;
    }
    // Columns count from 0, unlike the parameters of Bind. An SQL NULL is returned as an empty
    // string.
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    long long Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

SqliteBackendStore::SqliteBackendStore(const std::filesystem::path& file) {
    if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
        // A failed open can still hand back a handle that carries the message and has to be
        // closed. It is closed here because the destructor does not run when the constructor
        // throws.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("backend database " + file.string() + ": " + message);
    }
    // Waits up to 2000 ms for another process's lock before a statement fails.
    sqlite3_busy_timeout(db_, 2000);
    // Several processes share the file; a write-ahead log lets readers go on while one writes.
    Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    // The primary key on (parent, key) is also the conflict target that the insert in Update
    // depends on.
    Execute("CREATE TABLE IF NOT EXISTS accounts ("
            " uid TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, display_name TEXT NOT NULL DEFAULT '');"
            "CREATE TABLE IF NOT EXISTS nodes ("
            " parent TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, sequence INTEGER NOT NULL,"
            " PRIMARY KEY (parent, key));");
}

SqliteBackendStore::~SqliteBackendStore() {
    sqlite3_close(db_);
}

void SqliteBackendStore::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "failed";
        sqlite3_free(error);
        throw std::runtime_error("backend database: " + message);
    }
}

BackendAccount SqliteBackendStore::CreateAnonymousAccount() {
    // 14 random bytes make a uid of 28 hex characters, and 32 make a secret of 64. Only the
    // secret's hash is stored, so the caller must keep the returned secret: it can't be read back.
    BackendAccount account{SecretHash::RandomHex(14), SecretHash::RandomHex(32), ""};
    Statement(db_, "INSERT INTO accounts (uid, secret_hash) VALUES (?, ?)")
        .Bind(1, account.uid)
        .Bind(2, SecretHash::Sha256Hex(account.secret))
        .Step();
    return account;
}

// An unknown uid and a wrong secret both match no row and give the same empty result. The returned
// secret is the caller's own argument, as the table has only its hash.
std::optional<BackendAccount> SqliteBackendStore::SignIn(const std::string& uid, const std::string& secret) {
    Statement query(db_, "SELECT display_name FROM accounts WHERE uid = ? AND secret_hash = ?");
    query.Bind(1, uid).Bind(2, SecretHash::Sha256Hex(secret));
    if (!query.Step()) {
        return std::nullopt;
    }
    return BackendAccount{uid, secret, query.Text(0)};
}

void SqliteBackendStore::RequireAccount(const BackendAccount& account) {
    if (!SignIn(account.uid, account.secret)) {
        throw BackendRefused("permission denied: unknown user or wrong secret");
    }
}

void SqliteBackendStore::SetDisplayName(const BackendAccount& account, const std::string& name) {
    RequireAccount(account);
    if (!LeaderboardRules::ValidName(name)) {
        throw BackendRefused("a display name has at most 24 characters and no control characters");
    }
    Statement(db_, "UPDATE accounts SET display_name = ? WHERE uid = ?")
        .Bind(1, name)
        .Bind(2, account.uid)
        .Step();
}

nlohmann::json SqliteBackendStore::Update(
    const BackendAccount& account, const std::string& path,
    const std::function<std::optional<nlohmann::json>(const nlohmann::json&)>& change) {
    // Computed before the transaction opens, so an exception here leaves nothing to roll back.
    const std::string key = LeaderboardRules::EntryKey(path);
    // Takes the write lock before reading, so no other process can change the entry between the
    // read and the write.
    Execute("BEGIN IMMEDIATE");
    try {
        RequireAccount(account);
        nlohmann::json stored;
        {
            // The inner block finalises this statement before the write and the commit.
            Statement read(db_, "SELECT value FROM nodes WHERE parent = ? AND key = ?");
            read.Bind(1, LeaderboardRules::kNode).Bind(2, key);
            if (read.Step()) {
                stored = nlohmann::json::parse(read.Text(0), nullptr, false);
                // Unparsable text is treated like a missing entry: `change` receives null in both
                // cases.
                if (stored.is_discarded()) {
                    stored = nullptr;
                }
            }
        }
        // Runs inside the open transaction, so `change` must not call Update on this store: SQLite
        // does not nest BEGIN. An empty result or an equal value skips the write.
        std::optional<nlohmann::json> written = change(stored);
        if (written && *written != stored) {
            LeaderboardRules::CheckWrite(account.uid, key, *written);
            if (LeaderboardRules::Replaces(stored, *written)) {
                // A new entry gets the highest sequence plus one, while an overwritten entry keeps
                // its own. If the highest is 7, a new entry gets 8 and still has 8 after later
                // updates.
                Statement(db_, "INSERT INTO nodes (parent, key, value, sequence) VALUES (?1, ?2, ?3,"
                               " (SELECT IFNULL(MAX(sequence), 0) + 1 FROM nodes))"
                               " ON CONFLICT (parent, key) DO UPDATE SET value = excluded.value")
                    .Bind(1, LeaderboardRules::kNode)
                    .Bind(2, key)
                    .Bind(3, written->dump())
                    .Step();
                stored = *written;
                wroteSincePoll_ = true;
            }
        }
        Execute("COMMIT");
        // This is the new value if it was written, otherwise the one already stored.
        return stored;
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
}

std::vector<BackendChild> SqliteBackendStore::TopChildren(const std::string& path, const std::string& orderBy,
                                                          int limit) {
    // The inner query picks the highest values, with ties going to the lower sequence; the outer
    // one returns them in sequence order, not by rank. With values 50, 90 and 70 at sequences 1, 2
    // and 3 and a limit of 2, the result is 90 then 70; had 70 come before 90 in sequence, it
    // would be returned first.
    Statement query(db_, "SELECT key, value, sequence FROM ("
                         " SELECT key, value, sequence FROM nodes WHERE parent = ?1"
                         " ORDER BY json_extract(value, '$.' || ?2) DESC, sequence ASC LIMIT ?3)"
                         " ORDER BY sequence ASC");
    // The quotes make the field name a single JSON path key, so a dot inside it does not split the
    // path.
    query.Bind(1, path).Bind(2, "\"" + orderBy + "\"").Bind(3, static_cast<long long>(limit));
    std::vector<BackendChild> children;
    while (query.Step()) {
        nlohmann::json value = nlohmann::json::parse(query.Text(1), nullptr, false);
        children.push_back({query.Text(0), value.is_discarded() ? nlohmann::json() : value, query.Int(2)});
    }
    return children;
}

// SQLite changes this number when another connection commits, but not for this connection's own
// commits, hence the separate `wroteSincePoll_`.
long long SqliteBackendStore::DataVersion() {
    Statement query(db_, "PRAGMA data_version");
    query.Step();
    return query.Int(0);
}

bool SqliteBackendStore::PollChanged() {
    long long version = DataVersion();
    // The first poll reports a change, because `wroteSincePoll_` starts out true.
    bool changed = wroteSincePoll_ || version != dataVersion_;
    dataVersion_ = version;
    wroteSincePoll_ = false;
    return changed;
}

} // namespace engine
