#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class CanvasGroup;

// A splash panel's animator: each time the panel is switched on it fades in (its show clip); asked
// to hide, it fades out (its hide clip) and then switches the panel off. It works through the
// canvas group of its object, added when missing.
class SplashPanel : public Behaviour {
public:
    // Seconds of the show and hide clips.
    float showDuration = 0.35f;
    float hideDuration = 0.35f;

    // Plays the hide clip, then switches the panel off.
    void Hide();
    // Whether the hide clip is playing.
    bool hiding() const { return hiding_; }

    void Awake() override;
    void OnEnable() override;

private:
    Routine Fade(float from, float to, float seconds, bool thenOff);

    Ref<CanvasGroup> group_;
    RoutineHandle fade_;
    bool hiding_ = false;
};

} // namespace engine
