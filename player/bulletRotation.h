#pragma once

#include "player/LegacyBulletCamera.h"

// The older slow-motion bullet of the `bulletslow` template, whose camera child carries `camerSlowMo`.
class bulletRotation : public LegacyBulletCamera {
public:
    // The most recently created bullet.
    static engine::Ref<bulletRotation> insctance;
    // The creature transform the shooter chose for the bullet cameras.
    static engine::Ref<engine::Transform> SniperTarget;

protected:
    engine::Ref<engine::Transform>& ClassSniperTarget() override { return SniperTarget; }
    void RegisterInstance() override { insctance = this; }
};
