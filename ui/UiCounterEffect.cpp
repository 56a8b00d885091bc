#include "ui/UiCounterEffect.h"

#include "engine/ui/Text.h"
#include "framework/AudioManager.h"

#include <algorithm>
#include <string>

namespace KorvelScripts {

void UiCounterEffect::Awake() {
    txtTotalReward = GetComponent<engine::Text>();
}

void UiCounterEffect::ShowCounterEffect(int curVal, int tarVal) {
    currentValue = curVal;
    targetValue = tarVal;
    if (curVal < tarVal) {
        StartCoroutine(CountUp());
    }
}

engine::Routine UiCounterEffect::CountUp() {
    co_await engine::NextFrame();
    // A step below 1 would never arrive.
    int step = std::max(1, static_cast<int>(countSpeed));
    while (currentValue < targetValue) {
        currentValue = targetValue - currentValue > step ? currentValue + step : targetValue;
        if (currentValue >= targetValue) {
            currentValue = targetValue;
            txtTotalReward->SetText(std::to_string(targetValue));
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->StopSfxUi();
            }
            ultCounterEndEvents.Invoke();
            co_return;
        }
        txtTotalReward->SetText(std::to_string(currentValue));
        co_await engine::NextFrame();
    }
}

} // namespace KorvelScripts
