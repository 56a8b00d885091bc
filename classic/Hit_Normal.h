#pragma once

#include "classic/AS_BulletHiter.h"

// A plain hitter: its sound and the base reaction.
class Hit_Normal : public AS_BulletHiter {
public:
    void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;
};
