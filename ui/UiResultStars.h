#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace KorvelScripts {

// The result panel's stars: as many holders shown as stars were earned.
class UiResultStars : public engine::Behaviour {
public:
    // The most stars a level can give (0 to 3).
    int MaxStarCount = 3;
    // Stars of the last result.
    int starsCollected = 0;
    // One holder per star, in order.
    std::vector<engine::Ref<engine::GameObject>> StarHolders;
    // The star itself inside each holder (its object is switched on by ActivateStar).
    std::vector<engine::Ref<engine::GameObject>> stars;

    // Shows `starsRewarded` stars, clamped to 0..MaxStarCount.
    void StarsReceived(int starsRewarded);
    // Switches on star `starId` when it was earned; other ids do nothing.
    void ActivateStar(int starId);
};

} // namespace KorvelScripts
