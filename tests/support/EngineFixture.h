#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace hunt::test {

// A fresh engine per test, on its own empty data folder, stepped with a fixed frame time.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;
    // Shuts the engine down while the test's own members still live (their components may use them).
    void TearDown() override;

    engine::Engine& engine() { return *engine_; }
    // Runs frames of 1/60 s (or `dt`).
    void Frames(int count, float dt = 1.0f / 60.0f) { engine_->RunFrames(count, dt); }
    // Runs frames until `seconds` of real time have passed.
    void Seconds(float seconds, float dt = 1.0f / 60.0f) { engine_->RunFor(seconds, dt); }
    // Runs frames of `dt` until `done` holds (at most `seconds`); true when it held.
    template <class Done>
    bool RunUntil(Done done, float seconds, float dt = 1.0f / 60.0f) {
        for (int frames = static_cast<int>(seconds / dt); frames > 0; --frames) {
            if (done()) {
                return true;
            }
            Frames(1, dt);
        }
        return done();
    }
    // Throws the engine away and starts a new one on the same data folder (a restart of the game).
    void Restart();

    TempFolder dataFolder_;
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;

private:
    engine::EngineConfig Config() const;
};

} // namespace hunt::test
