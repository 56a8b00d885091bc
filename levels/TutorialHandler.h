#pragma once

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "levels/TutorialPoint.h"

#include <functional>
#include <vector>

namespace KorvelScripts {

// The sequencer of one tutorial's hint points. The player's input reaches it through the input
// mapper and the first-person controller.
class TutorialHandler : public engine::Behaviour {
public:
    // Show only on the first play.
    bool showTutorialOnceOnly = false;
    // How many plays the tutorial is shown for.
    int lifes = 3;
    // Completing this tutorial marks the whole tutorial as done.
    bool isFinalTutorial = false;
    // The hint points in order.
    std::vector<TutorialPoint> tutorialPoints;
    // Number of points, taken when the tutorial starts.
    int tutorialPointsCount = 0;
    // The hint point in progress.
    int tutorialPointIndex = 0;

    static constexpr const char* kTutCompletedKey = "TutCompleted";

    int TutorialPointIndex() const { return tutorialPointIndex; }
    // The tutorial object exists, is active, this component is enabled and the whole tutorial is
    // not done yet.
    bool canPerformAction() const;
    // Shows the first point after its delay; nothing with no points.
    void StartTutorial();
    // The player did what the current point waits for: its input events run and the next point
    // follows at once. The current point's pending step (its show or its hide) is cancelled so that
    // it cannot move the tutorial on a second time; a point cut short still runs its end events.
    void PerformAction();

    void Start() override;

private:
    void ShowPoint();
    void HidePoint();
    void NextPoint();
    void Complete();
    // Runs `action` after `delay` seconds of game time, tied to this object; waits one extra frame
    // first when the tutorial cannot act right now.
    engine::RoutineHandle Delayed(float delay, std::function<void()> action);
    engine::Routine DelayedStep(bool extraFrame, float delay, std::function<void()> action);

    // The current point's pending show or hide.
    engine::RoutineHandle pending_;
    // The current point is on screen (its end events have not run yet).
    bool pointShown_ = false;
};

} // namespace KorvelScripts
