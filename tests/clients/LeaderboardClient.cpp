// A second game for the leaderboard's two-game tests, run as its own process: on the data folder it
// is given (a shared one stands for a second game on the same device), with the back end the game
// itself picks (HUNT_BACKEND_URL for the shared server), it signs in, takes a name through the name
// popup, posts one score as a won duel does and exits once its own board shows the post.
//
//     leaderboard_client <data folder> <name> <score>
//
// Exit status 0 when the score was posted and seen, 1 otherwise; the line "posted <user id>" is
// written on success.
#include "content/scenes/LeaderboardPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "services/AuthenticationManager.h"
#include "services/DatabaseHandler.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

// Steps frames until `done` holds or `seconds` of real time passed.
bool Until(engine::Engine& game, const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        game.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int Run(const std::string& folder, const std::string& name, long long score) {
    engine::EngineConfig config;
    config.dataFolder = folder;
    config.headless = true;
    config.loopbackOnly = true;
    auto game = std::make_unique<engine::Engine>(config);

    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    AuthenticationManager* auth = hunt::content::scenes::BuildNamePopup(canvas->transform());
    DatabaseHandler* board = hunt::content::scenes::BuildLeaderboardPanel(canvas->transform());

    if (!Until(
            *game, [&] { return auth->firebaseUser != nullptr; }, 20.0)) {
        std::fprintf(stderr, "no sign-in\n");
        return 1;
    }
    auth->nameInput->SetText(name);
    auth->ConfirmNameFromPopup();
    if (!Until(
            *game, [&] { return auth->displayName == name; }, 20.0)) {
        std::fprintf(stderr, "the name was not taken\n");
        return 1;
    }
    const std::string uid = auth->firebaseUser->UserId;
    board->SubmitScore(static_cast<int>(score));
    auto posted = [&] {
        for (const auto& [key, entry] : board->entries) {
            if (key == uid && entry.score == score) {
                return true;
            }
        }
        return false;
    };
    if (!Until(*game, posted, 20.0)) {
        std::fprintf(stderr, "the score never showed on this game's board\n");
        return 1;
    }
    std::printf("posted %s\n", uid.c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <data folder> <name> <score>\n", argv[0]);
        return 2;
    }
    try {
        return Run(argv[1], argv[2], std::stoll(argv[3]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
