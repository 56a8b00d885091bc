#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Text;
} // namespace engine

namespace KorvelScripts {

// A number that rolls up on its own text label, a step per frame, and reports when it arrives.
class UiCounterEffect : public engine::Behaviour {
public:
    // Read by nothing.
    engine::Ref<engine::AudioClip> sfxMoneyIncrement;
    // The step per frame (truncated to a whole number, at least 1).
    float countSpeed = 10.0f;
    // Invoked once when counting ends.
    engine::EventList<> ultCounterEndEvents;
    // The label, the text on this object.
    engine::Ref<engine::Text> txtTotalReward;
    int currentValue = 0;
    int targetValue = 0;

    // Rolls the label from `curVal` up to `tarVal`; nothing happens unless `curVal` < `tarVal`.
    void ShowCounterEffect(int curVal, int tarVal);

    void Awake() override;

private:
    engine::Routine CountUp();
};

} // namespace KorvelScripts
