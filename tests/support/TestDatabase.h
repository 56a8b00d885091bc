#pragma once

#include <string>

namespace hunt::test {

// A fresh database with the shared leaderboard's schema, on the PostgreSQL server named by the
// environment variable HUNT_TEST_POSTGRES (an administrator's connection address), or else on a
// throw-away server this test program starts once (scripts/test-postgres) and stops at its end.
// Dropped when the helper goes away.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Whether no PostgreSQL server is installed here (the shared-backend tests then skip).
    bool noServer() const { return noServer_; }
    // Why the database could not be made (empty when it was).
    const std::string& error() const { return error_; }
    // The game role's connection address of the database.
    const std::string& gameAddress() const { return gameAddress_; }
    // An administrator's connection address of the database.
    const std::string& adminAddress() const { return adminAddress_; }

private:
    bool noServer_ = false;
    std::string error_;
    std::string name_;
    std::string serverAddress_;
    std::string gameAddress_;
    std::string adminAddress_;
};

} // namespace hunt::test
