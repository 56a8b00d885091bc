/*
 * Fades a panel through its canvas group with a single coroutine handle, which OnEnable and Hide
 * both stop before starting their own fade, so that two fades don't compete for the alpha.
 */
#include "engine/sdk/SplashPanel.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void SplashPanel::Awake() {
    group_ = gameObject()->GetComponent<CanvasGroup>();
    if (!group_) {
        group_ = gameObject()->AddComponent<CanvasGroup>();
    }
}

void SplashPanel::OnEnable() {
    hiding_ = false;
    StopCoroutine(fade_);
    fade_ = StartCoroutine(Fade(0.0f, 1.0f, showDuration, false));
}

void SplashPanel::Hide() {
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    hiding_ = true;
    StopCoroutine(fade_);
    // Starting at the current alpha avoids a jump when a show is cut short, for example at 0.4.
    const float from = group_ ? group_->alpha() : 1.0f;
    fade_ = StartCoroutine(Fade(from, 0.0f, hideDuration, true));
}

Routine SplashPanel::Fade(float from, float to, float seconds, bool thenOff) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        if (group_) {
            group_->SetAlpha(Mathf::Lerp(from, to, elapsed / seconds));
        }
        co_await NextFrame();
        elapsed += Time::deltaTime();
    }
    // Lands exactly on the end value, also when the duration is zero and the loop never runs.
    if (group_) {
        group_->SetAlpha(to);
    }
    if (thenOff) {
        hiding_ = false;
        gameObject()->SetActive(false);
    }
}

} // namespace engine
