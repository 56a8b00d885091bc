/*
 * Ties the engine's life to the test's and gives each engine it builds the same headless setup on
 * the fixture's folder.
 */
#include "tests/support/EngineFixture.h"

namespace hunt::test {

EngineFixture::EngineFixture() {
    engine_ = std::make_unique<engine::Engine>(Config());
}

EngineFixture::~EngineFixture() {
    engine_.reset();
}

void EngineFixture::TearDown() {
    engine_.reset();
}

engine::EngineConfig EngineFixture::Config() const {
    engine::EngineConfig config;
    config.dataFolder = dataFolder_.string();
    config.headless = true;
    config.loopbackOnly = true; // tests never reach beyond this machine
    return config;
}

void EngineFixture::Restart() {
    // Reset first: assigning directly would construct the new engine while the old one still
    // existed.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(Config());
}

} // namespace hunt::test
