/*
 * Shows earned stars in two steps: StarsReceived stores the count and shows that many holders,
 * then ActivateStar switches on single stars below that count.
 */
#include "ui/UiResultStars.h"

#include "engine/math/Mathf.h"

namespace KorvelScripts {

void UiResultStars::StarsReceived(int starsRewarded) {
    starsCollected = engine::Mathf::Clamp(starsRewarded, 0, MaxStarCount);
    // Hiding all holders first clears what an earlier, higher result left visible.
    for (const engine::Ref<engine::GameObject>& holder : StarHolders) {
        holder->SetActive(false);
    }
    for (int i = 0; i < starsCollected; ++i) {
        StarHolders.at(static_cast<std::size_t>(i))->SetActive(true);
    }
}

void UiResultStars::ActivateStar(int starId) {
    if (starId < 0 || starId >= starsCollected) {
        return;
    }
    engine::GameObject& star = *stars.at(static_cast<std::size_t>(starId));
    if (!star.activeSelf()) {
        star.SetActive(true);
    }
}

} // namespace KorvelScripts
