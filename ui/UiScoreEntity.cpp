/*
 * Writes a result row's caption and value, then runs its designer events at once or after a delay.
 */
#include "ui/UiScoreEntity.h"

#include "engine/ui/Text.h"
#include "ui/UiCounterEffect.h"

namespace KorvelScripts {

void UiScoreEntity::FncEnable(int value) {
    txtLabel->SetText(label);
    // Stored before the events run, because ShowCounterEffect reads it when one of them calls it.
    targetValue = value;
    RunEvents();
}

void UiScoreEntity::FncEnable(const std::string& value) {
    txtLabel->SetText(label);
    txtValue->SetText(value);
    RunEvents();
}

void UiScoreEntity::RunEvents() {
    if (startDelay > 0.0f) {
        StartCoroutine(RunEventsAfterDelay());
    } else {
        ultOnEnableEvents.Invoke();
    }
}

engine::Routine UiScoreEntity::RunEventsAfterDelay() {
    // Real time lets the delay pass even while game time is stopped.
    co_await engine::WaitRealtime(startDelay);
    ultOnEnableEvents.Invoke();
}

void UiScoreEntity::ChangeValues() {
    ultOnEnableEvents.Invoke();
}

void UiScoreEntity::ShowCounterEffect() {
    sUiCounterEffect->ShowCounterEffect(0, targetValue);
}

} // namespace KorvelScripts
