#pragma once

#include "engine/sdk/Backend.h"
#include "tests/support/TestDatabase.h"

#include <memory>
#include <string>

namespace hunt::test {

// Which back end a test runs over.
enum class BackendKind { Embedded, Shared };

inline const char* BackendName(BackendKind kind) {
    return kind == BackendKind::Embedded ? "Embedded" : "Shared";
}

// The back end of a test: the embedded SQLite file in the engine's data folder, or a fresh
// database on the test PostgreSQL server. Use() points the current engine's backend at it (again
// after each restart of the engine).
class BackendTarget {
public:
    explicit BackendTarget(BackendKind kind) : kind_(kind) {
        if (kind == BackendKind::Shared) {
            database_ = std::make_unique<TestDatabase>();
        }
    }
    // Whether the tests over this back end must skip: no PostgreSQL server is installed.
    bool skip() const { return database_ && database_->noServer(); }
    // Why the back end is not ready (empty when it is).
    std::string error() const { return database_ ? database_->error() : std::string(); }
    void Use() const {
        if (database_) {
            engine::Backend::Settings().sharedAddress = database_->gameAddress();
        }
    }
    BackendKind kind() const { return kind_; }
    // The game role's address of the shared database (empty for the embedded one).
    std::string address() const { return database_ ? database_->gameAddress() : std::string(); }

private:
    BackendKind kind_;
    std::unique_ptr<TestDatabase> database_;
};

} // namespace hunt::test

// In a fixture's SetUp: skips without a server, fails when the back end is not ready, else uses it.
#define HUNT_USE_BACKEND(target)                                                                             \
    do {                                                                                                     \
        if ((target).skip()) {                                                                               \
            GTEST_SKIP() << (target).error();                                                                \
        }                                                                                                    \
        ASSERT_TRUE((target).error().empty()) << (target).error();                                           \
        (target).Use();                                                                                      \
    } while (false)
