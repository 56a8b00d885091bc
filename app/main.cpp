// The game executable: parses the command line, starts the engine and runs the frame loop.

#include "app/GameOptions.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scenes/SceneManager.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    hunt::GameOptions options;
    std::string error;
    if (!hunt::ParseGameOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n\n%s", error.c_str(), hunt::GameOptionsHelp().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(hunt::GameOptionsHelp().c_str(), stdout);
        return 0;
    }

    engine::EngineConfig config;
    config.dataFolder = options.dataDir;
    config.headless = true;
    engine::Engine engine(config);
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    }
    hunt::content::RegisterAll();

    if (options.scene.empty()) {
        engine::SceneManager::LoadScene(0);
    } else if (options.sceneIndex) {
        engine::SceneManager::LoadScene(*options.sceneIndex);
    } else {
        engine::SceneManager::LoadScene(options.scene);
    }

    const float frameTime = 1.0f / 60.0f;
    int frame = 0;
    while (!engine.quitRequested() && (options.frames < 0 || frame < options.frames)) {
        engine.Step(frameTime);
        ++frame;
    }
    engine.BroadcastApplicationQuit();
    engine::Log::Infof("stopped after {} frames", frame);
    return EXIT_SUCCESS;
}
