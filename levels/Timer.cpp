/*
 * Counts the shared timeLeft down frame by frame and writes it to the label that FncStart fetched,
 * so FncStart must run before a timed level is played. Outside a playing, timed, single-player
 * level Update returns early and the time stands still.
 */
#include "levels/Timer.h"

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelsManager.h"

#include <fmt/format.h>

#include <cmath>

namespace KorvelScripts {

float Timer::timeLeft = 0.0f;

void Timer::FncStart() {
    txt = GamePlayManager::instance->txtTimer;
}

std::string Timer::FormatTime(float minutes, float seconds) {
    long long wholeMinutes = std::llround(minutes);
    long long wholeSeconds = std::llround(seconds);
    if (wholeSeconds >= 60) {
        // 59.6 s reads 01:00, not 00:60.
        wholeSeconds -= 60;
        wholeMinutes += 1;
    }
    return fmt::format("{0:02}:{1:02}", wholeMinutes, wholeSeconds);
}

void Timer::Update() {
    GamePlayManager* orchestrator = GamePlayManager::Instance();
    LevelsManager* builder = LevelsManager::Instance();
    SO_MainManager* mainManager = SO_MainManager::Instance();
    if (orchestrator == nullptr || builder == nullptr || mainManager == nullptr) {
        return; // no level flow in this scene
    }
    if (orchestrator->isMultiplayer || !mainManager->TempData.IsLevelPlaying || !builder->IsTimeBasedLevel) {
        return;
    }
    // The negated comparison also stops on NaN. It stops on the 0 set below too, so one run-out
    // reports one failure.
    if (!(timeLeft > 0.0f) || isStopped) {
        return;
    }
    timeLeft -= engine::Time::deltaTime();
    // 125.7 seconds split into 2 and 5.7, shown as 02:06. A last step below zero gives -1 minutes
    // here, but 00:00 replaces that text in the same frame.
    min = std::floor(timeLeft / 60.0f);
    sec = std::fmod(timeLeft, 60.0f);
    txt->SetText(FormatTime(min, sec));
    if (timeLeft <= 0.0f) {
        timeLeft = 0.0f;
        txt->SetText("00:00");
        orchestrator->LevelFailed("OutOfTime");
    }
}

} // namespace KorvelScripts
