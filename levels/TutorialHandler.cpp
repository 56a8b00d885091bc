/*
 * Plays a list of hint points as a chain of delayed steps: StartTutorial schedules ShowPoint,
 * ShowPoint schedules HidePoint, and NextPoint schedules the following ShowPoint or ends in
 * Complete. A point that waits for input breaks the chain after hiding, and PerformAction picks it
 * up again. The timed path and the input path share the pending handle, the point index and the
 * shown flag. ShowPoint, HidePoint and NextPoint test canPerformAction again, so a tutorial
 * switched off midway stops at its next step.
 */
#include "levels/TutorialHandler.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/RoutineRunner.h"
#include "framework/SO_MainManager.h"

#include <utility>

namespace KorvelScripts {

bool TutorialHandler::canPerformAction() const {
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy() || !enabled()) {
        return false;
    }
    const SO_MainManager* mainManager = SO_MainManager::Instance();
    // With no main manager there is no record of completion, and the tutorial counts as not done.
    return mainManager == nullptr || !mainManager->isTutorialCompleted;
}

void TutorialHandler::Start() {
    if (!canPerformAction()) {
        return;
    }
    const SO_MainManager* mainManager = SO_MainManager::Instance();
    // No manager counts as play 0, which also lets a once-only tutorial start.
    const int plays = mainManager != nullptr ? mainManager->gamePlayCount : 0;
    if (showTutorialOnceOnly) {
        if (plays <= 0) {
            StartTutorial();
        }
    } else if (lifes >= plays) {
        StartTutorial();
    }
}

void TutorialHandler::StartTutorial() {
    if (!canPerformAction()) {
        return;
    }
    // Later bounds tests use this count and not the vector's size, so the list must not shrink
    // while the tutorial runs.
    tutorialPointsCount = static_cast<int>(tutorialPoints.size());
    if (tutorialPointsCount == 0) {
        return;
    }
    tutorialPointIndex = 0;
    pending_ = Delayed(tutorialPoints[0].Delay, [this] { ShowPoint(); });
}

void TutorialHandler::ShowPoint() {
    if (!canPerformAction() || tutorialPointIndex < 0 || tutorialPointIndex >= tutorialPointsCount) {
        return;
    }
    TutorialPoint& point = tutorialPoints[static_cast<size_t>(tutorialPointIndex)];
    pointShown_ = true;
    point.StartCallEvents.Invoke();
    pending_ = Delayed(point.LifeTime, [this] { HidePoint(); });
}

void TutorialHandler::HidePoint() {
    if (!canPerformAction() || tutorialPointIndex < 0 || tutorialPointIndex >= tutorialPointsCount) {
        return;
    }
    TutorialPoint& point = tutorialPoints[static_cast<size_t>(tutorialPointIndex)];
    // Cleared so that input arriving while the point waits does not run its end events a second
    // time.
    pointShown_ = false;
    pending_ = {};
    point.EndCallEvents.Invoke();
    // A waiting point leaves the index where it is and nothing pending; PerformAction then moves
    // on from it.
    if (!point.WaitForInput) {
        NextPoint();
    }
}

void TutorialHandler::NextPoint() {
    if (!canPerformAction()) {
        return;
    }
    ++tutorialPointIndex;
    pointShown_ = false;
    // With two points the index runs 0, 1, 2, and at 2 the tutorial completes.
    if (tutorialPointIndex < tutorialPointsCount) {
        pending_ =
            Delayed(tutorialPoints[static_cast<size_t>(tutorialPointIndex)].Delay, [this] { ShowPoint(); });
        return;
    }
    Complete();
}

void TutorialHandler::Complete() {
    if (isFinalTutorial) {
        if (SO_MainManager* mainManager = SO_MainManager::Instance()) {
            mainManager->isTutorialCompleted = true;
        }
    }
    // Saved for any finished tutorial, not just the final one. TutorialEnabler reads it at its
    // next Start and destroys its tutorial objects.
    engine::PlayerPrefs::SetInt(kTutCompletedKey, 1);
    engine::Object::Destroy(gameObject());
}

void TutorialHandler::PerformAction() {
    if (!canPerformAction()) {
        return;
    }
    engine::RoutineRunner::Kill(pending_);
    pending_ = {};
    const bool current = tutorialPointIndex >= 0 && tutorialPointIndex < tutorialPointsCount;
    if (current) {
        TutorialPoint& point = tutorialPoints[static_cast<size_t>(tutorialPointIndex)];
        // Input during the point's delay finds it not yet shown; then its input events run without
        // any start or end events.
        if (pointShown_) {
            pointShown_ = false;
            point.EndCallEvents.Invoke();
        }
        point.OnReceiveInputEvents.Invoke();
    }
    NextPoint();
}

engine::RoutineHandle TutorialHandler::Delayed(float delay, std::function<void()> action) {
    // The test is made at scheduling time. It can fail here after ShowPoint, whose start events
    // may have switched the object off.
    return engine::RoutineRunner::Run(DelayedStep(!canPerformAction(), delay, std::move(action)),
                                      engine::Segment::Update, gameObject());
}

// The action is taken by value because the coroutine outlives the call that made it; a reference
// would dangle after the first wait.
engine::Routine TutorialHandler::DelayedStep(bool extraFrame, float delay, std::function<void()> action) {
    if (extraFrame) {
        co_await engine::NextFrame();
    }
    co_await engine::Wait(delay);
    action();
}

} // namespace KorvelScripts
