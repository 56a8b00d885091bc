#pragma once

#include "classic/Hit_Body.h"

// The protected deer's hit zone: a hit counts it back as a target and ends the mission 0.5 s later.
class Hit_Body_Deer : public Hit_Body {
public:
    Hit_Body_Deer();
    void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;
    // Ends the classic mission as a game over.
    void EndMission();
};
