/*
 * Counts a number up on a label, one step a frame, then stops the UI sound and invokes the end
 * events. The count lives in fields, so a second start during a running one redirects both
 * coroutines. Whichever reaches the target first finishes for both, and the other leaves without
 * invoking the events again.
 */
#include "ui/UiCounterEffect.h"

#include "engine/ui/Text.h"
#include "framework/AudioManager.h"
#include "framework/CoinArithmetic.h"

#include <string>

namespace KorvelScripts {

void UiCounterEffect::Awake() {
    txtTotalReward = gameObject()->GetComponent<engine::Text>();
}

void UiCounterEffect::ShowCounterEffect(int curVal, int tarVal) {
    currentValue = curVal;
    targetValue = tarVal;
    if (curVal < tarVal) {
        StartCoroutine(CountUp());
    }
}

int UiCounterEffect::Step() const {
    // A speed below 1 would truncate to a step of 0 and the roll-up would never end.
    const int step = static_cast<int>(countSpeed);
    return step < 1 ? 1 : step;
}

void UiCounterEffect::Show(int value) {
    if (txtTotalReward) {
        txtTotalReward->SetText(std::to_string(value));
    }
}

engine::Routine UiCounterEffect::CountUp() {
    co_await engine::NextFrame();
    while (true) {
        if (currentValue >= targetValue) {
            // Another roll-up on the same values has finished them.
            co_return;
        }
        currentValue = AddCoins(currentValue, Step());
        if (currentValue >= targetValue) {
            // The last step may overshoot: from 0 to 25 in steps of 10 the label shows 10, 20, 25.
            currentValue = targetValue;
            Show(targetValue);
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->StopSfxUi();
            }
            ultCounterEndEvents.Invoke();
            co_return;
        }
        Show(currentValue);
        co_await engine::NextFrame();
    }
}

} // namespace KorvelScripts
