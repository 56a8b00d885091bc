// The game executable: parses the command line, starts the engine, opens the window when a display
// exists and runs the frame loop.

#include "app/GameOptions.h"
#include "content/Content.h"
#include "content/RequiredAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/PointerInput.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Set by SIGINT or SIGTERM; the frame loop takes it as the quit notice, as a window's close is.
volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int signal) {
    quitSignal = signal;
}

// Routes SIGINT and SIGTERM to the quit flag (over SDL's own handlers, installed with the window).
void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int Usage(const std::string& error) {
    std::fprintf(stderr, "hunt: %s\n\n%s", error.c_str(), hunt::GameOptionsHelp().c_str());
    return 2;
}

// Sleeps out the rest of the frame when the game asks for a frame rate (vsync paces it otherwise).
void PaceFrame(Clock::time_point frameStart) {
    int target = engine::Application::targetFrameRate();
    if (target <= 0) {
        return;
    }
    auto frameLength =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
    std::this_thread::sleep_until(frameStart + frameLength);
}

} // namespace

int main(int argc, char** argv) {
    hunt::GameOptions options;
    std::string error;
    if (!hunt::ParseGameOptions(argc, argv, options, error)) {
        return Usage(error);
    }
    if (options.help) {
        std::fputs(hunt::GameOptionsHelp().c_str(), stdout);
        return 0;
    }

    bool windowed = !options.headless && (options.window || engine::Window::DisplayAvailable());
    if (!windowed && !options.screenshot.empty()) {
        // A headless run draws its screenshot through the offscreen video driver, which needs no
        // display and shows nothing.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    engine::EngineConfig config;
    config.dataFolder = options.dataDir;
    config.headless = !windowed;
    // Runs on machines without a network (CI) keep every web request on this machine.
    const char* offline = std::getenv("HUNT_OFFLINE");
    config.loopbackOnly = offline != nullptr && std::string(offline) == "1";
    engine::Engine engine(config);
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    }

    if (windowed) {
        engine::WindowOptions windowOptions;
        windowOptions.title = "hunt";
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.paced = !options.unpaced;
        // Frames go straight into the window unless the last one is to be saved.
        windowOptions.depthBuffer = options.screenshot.empty();
        auto& window = engine.Get<engine::Window>();
        if (window.Open(windowOptions)) {
            // Keyboard, mouse and touch reach the virtual controls through the window's events,
            // typed text reaches the focused input field.
            window.events.AddListener([&engine](const SDL_Event& event) {
                engine.Get<engine::InputSystem>().HandleEvent(event);
                engine.Get<engine::PointerInput>().HandleEvent(event);
            });
        } else {
            engine::Log::Warning("no window could be opened; running headless");
            windowed = false;
        }
    }
    engine::WindowOptions offscreen;
    offscreen.width = options.width;
    offscreen.height = options.height;
    if (!windowed && !options.screenshot.empty() && !engine.Get<engine::Window>().Open(offscreen)) {
        std::fprintf(stderr,
                     "hunt: --screenshot %s: no OpenGL ES 3.0 context can be made offscreen here, "
                     "so nothing could be drawn; not running\n",
                     options.screenshot.c_str());
        return 1;
    }
    CatchQuitSignals();
    // The renderer exists from the first frame, so a frame is drawn even before any camera.
    engine::Renderer& renderer = engine.Get<engine::Renderer>();
    renderer.SetDrawToWindow(options.screenshot.empty());
    // Pointers and touches reach the menus and the on-screen controls.
    engine.Get<engine::PointerInput>();
    engine.Get<engine::TouchControls>();
    hunt::content::RegisterAll();
    if (!hunt::CheckStartScene(options, error)) {
        return Usage(error);
    }
    if (!hunt::content::LoadRequiredAssets(error)) {
        std::fprintf(stderr, "hunt: %s\n", error.c_str());
        return 1;
    }

    if (options.scene.empty()) {
        engine::SceneManager::LoadScene(0);
    } else if (options.sceneIndex) {
        engine::SceneManager::LoadScene(*options.sceneIndex);
    } else {
        engine::SceneManager::LoadScene(options.scene);
    }

    // In a window the clock is real; headless runs step a fixed 1/60 s so that they repeat exactly.
    const float fixedFrame = 1.0f / 60.0f;
    int frame = 0;
    Clock::time_point last = Clock::now();
    // Without a window nobody can play, so a headless run without --frames shows one minute of the game.
    constexpr int kHeadlessFrames = 60 * 60;
    const int frames = options.frames >= 0 ? options.frames : (windowed ? -1 : kHeadlessFrames);
    // Unpaced runs keep every frame's length, so that the headroom above the pacing cap can be read.
    std::vector<double> frameMilliseconds;
    while (!engine.quitRequested() && quitSignal == 0 && (frames < 0 || frame < frames)) {
        Clock::time_point start = Clock::now();
        float dt = windowed ? std::chrono::duration<float>(start - last).count() : fixedFrame;
        if (frame == 0 && windowed) {
            dt = fixedFrame;
        }
        last = start;
        engine.Step(dt);
        ++frame;
        if (options.unpaced) {
            frameMilliseconds.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        } else if (windowed) {
            PaceFrame(start);
        }
    }
    if (quitSignal != 0) {
        engine::Log::Infof("quitting on signal {}", static_cast<int>(quitSignal));
    }
    if (!frameMilliseconds.empty()) {
        auto middle = frameMilliseconds.begin() + static_cast<std::ptrdiff_t>(frameMilliseconds.size() / 2);
        std::nth_element(frameMilliseconds.begin(), middle, frameMilliseconds.end());
        engine::Log::Infof("median frame {:.2f} ms over {} frames", *middle, frameMilliseconds.size());
    }
    bool shot = options.screenshot.empty() || renderer.Screenshot(options.screenshot);
    engine::Application::NotifyQuit();
    engine::Log::Infof("stopped after {} frames", frame);
    return shot ? EXIT_SUCCESS : EXIT_FAILURE;
}
