/*
 * Provides each test with a PostgreSQL database of its own. The constructor settles on a server,
 * creates a uniquely named database as administrator, then runs a script to apply the schema; a
 * failing step leaves its reason in error_ and the rest undone. Shell scripts do the server and
 * schema work through Run(), while libpq sends the CREATE and DROP statements.
 */
#include "tests/support/TestDatabase.h"

#include <libpq-fe.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace hunt::test {
namespace {

// Constructed before the function-local OwnServer and so destroyed after it, which lets ~OwnServer
// still build its stop command at exit.
const std::string kScripts = std::string(HUNT_SOURCE_DIR) + "/scripts/";

// Runs a shell command; its exit code and what it printed.
int Run(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return -1;
    }
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        output += buffer.data();
    }
    int status = ::pclose(pipe);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    // -1 also stands for a command that a signal ended.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Wraps text as one shell word. A quote inside closes the string, adds an escaped quote and
// reopens it: a'b becomes 'a'\''b'.
std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// The throw-away server of this test program, started on first need and stopped at exit.
struct OwnServer {
    std::filesystem::path folder;
    std::string address;
    int code = 0;
    std::string output;

    OwnServer() {
        folder =
            std::filesystem::temp_directory_path() / ("hunt-test-postgres-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(std::random_device{}()));
        code = Run(kScripts + "test-postgres start " + Quote(folder.string()), output);
        if (code == 0) {
            address = output;
        }
    }
    ~OwnServer() {
        std::string ignored;
        Run(kScripts + "test-postgres stop " + Quote(folder.string()), ignored);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

bool Execute(const std::string& address, const std::string& sql, std::string& error) {
    PGconn* connection = PQconnectdb(address.c_str());
    bool ok = PQstatus(connection) == CONNECTION_OK;
    if (ok) {
        PGresult* result = PQexec(connection, sql.c_str());
        ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    if (!ok) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        error = PQerrorMessage(connection);
    }
    PQfinish(connection);
    return ok;
}

} // namespace

TestDatabase::TestDatabase() {
    if (const char* given = std::getenv("HUNT_TEST_POSTGRES"); given && *given) {
        serverAddress_ = given;
    } else {
        static OwnServer server;
        // Exit code 3 is kept apart because it makes tests skip, while other failures make them
        // fail.
        if (server.code == 3) {
            noServer_ = true;
            error_ = "no PostgreSQL server is installed (scripts/setup installs it)";
            return;
        }
        if (server.code != 0) {
            error_ = "the throw-away PostgreSQL server did not start: " + server.output;
            return;
        }
        serverAddress_ = server.address;
    }
    static std::atomic<int> counter{0};
    // The process id separates programs sharing a server, and the counter separates databases
    // within one program.
    name_ = "hunt_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" +
            std::to_string(std::random_device{}() % 100000);
    if (!Execute(serverAddress_, "CREATE DATABASE " + name_, error_)) {
        // An empty name tells the destructor that there is nothing to drop.
        name_.clear();
        return;
    }
    adminAddress_ = serverAddress_ + " dbname=" + name_;
    gameAddress_ = serverAddress_ + " user=hunt_game dbname=" + name_;
    std::string output;
    if (Run(kScripts + "backend-schema " + Quote(adminAddress_) + " 2>&1", output) != 0) {
        error_ = "the schema did not apply: " + output;
    }
}

TestDatabase::~TestDatabase() {
    if (!name_.empty()) {
        std::string ignored;
        // FORCE ends sessions still connected, which would otherwise make the drop fail.
        Execute(serverAddress_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)", ignored);
    }
}

} // namespace hunt::test
