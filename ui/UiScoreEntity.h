#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace KorvelScripts {

class UiCounterEffect;

// One row of the result panel: a caption and a value that the row's designer events fill in
// (for example by rolling the counter up to the row's value).
class UiScoreEntity : public engine::Behaviour {
public:
    engine::Ref<engine::Text> txtLabel;
    engine::Ref<engine::Text> txtValue;
    engine::Ref<UiCounterEffect> sUiCounterEffect;
    // The caption written into `txtLabel`.
    std::string label;
    // Real seconds before the row's events run.
    float startDelay = 0.0f;
    // The number the row shows.
    int targetValue = 0;
    // Run when the row is filled.
    engine::EventList<> ultOnEnableEvents;

    // Fills the row with a number.
    void FncEnable(int value);
    // Fills the row with a text.
    void FncEnable(const std::string& value);
    // Runs the row's events at once.
    void ChangeValues();
    // Rolls the counter from 0 up to `targetValue` (a designer event).
    void ShowCounterEffect();

private:
    void RunEvents();
    engine::Routine RunEventsAfterDelay();
};

} // namespace KorvelScripts
