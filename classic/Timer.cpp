/*
 * Counts the static timeLeft down and writes it to the game manager's label, raising timeOver at
 * zero. Start copies both manager instances, so they must be set before it runs; without a level
 * manager the countdown stays still.
 */
#include "classic/Timer.h"

#include "classic/GameManagerScript.h"
#include "classic/LevelManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace classic {

std::string Timer::Label(float minutes, float seconds) {
    return fmt::format("{:02}:{:02}", static_cast<int>(std::nearbyint(minutes)),
                       static_cast<int>(std::nearbyint(seconds)));
}

void Timer::Start() {
    gameManager = GameManagerScript::Instance;
    levelManager = LevelManager::instance;
    if (gameManager) {
        txt = gameManager->txtTimer;
    }
    timeOver = false;
}

void Timer::Update() {
    if (!LevelManager::levelsActivated || !levelManager || !levelManager->hasTimer || timeLeft <= 0.0f) {
        return;
    }
    timeLeft -= engine::Time::deltaTime();
    // With 125.4 seconds left this gives 2 minutes and 5.4 seconds, shown as "02:05".
    min = std::floor(timeLeft / 60.0f);
    sec = std::fmod(timeLeft, 60.0f);
    if (txt) {
        txt->SetText(Label(min, sec));
    }
    if (timeLeft <= 0.0f) {
        // Clamped because the last frame usually overshoots below zero; the guard above then stops
        // further updates.
        timeLeft = 0.0f;
        if (txt) {
            txt->SetText("00:00");
        }
        timeOver = true;
    }
}

} // namespace classic
