#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Text;
} // namespace engine

namespace KorvelScripts {

// A number that rolls up on its label, one step per frame, from a start value to a target.
class UiCounterEffect : public engine::Behaviour {
public:
    // Read by no operation.
    engine::Ref<engine::AudioClip> sfxMoneyIncrement;
    // The step per frame (whole steps; a step below 1 counts as 1).
    float countSpeed = 10.0f;
    // Invoked once when counting ends.
    engine::EventList<> ultCounterEndEvents;
    // The label; its own text component.
    engine::Ref<engine::Text> txtTotalReward;
    int currentValue = 0;
    int targetValue = 0;

    // Rolls from `curVal` up to `tarVal`; nothing happens unless `curVal` < `tarVal`.
    void ShowCounterEffect(int curVal, int tarVal);

    void Awake() override;

private:
    // Waits a frame, then steps once per frame until the target is reached.
    engine::Routine CountUp();
    // The whole step per frame.
    int Step() const;
    void Show(int value);
};

} // namespace KorvelScripts
