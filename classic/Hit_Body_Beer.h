#pragma once

#include "classic/Hit_Body.h"

// A bear's hit zone: as any body zone, logging each hit.
class Hit_Body_Beer : public Hit_Body {
public:
    void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;
};
