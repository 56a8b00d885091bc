#pragma once

#include "player/LegacyBulletCamera.h"

// An older copy of `bulletRotation` kept for its templates: it is pushed by physics instead of moved
// each frame, runs its steps without catch-alls, logs its hit and has its own class-wide target,
// while its end tests `bulletRotation`'s most recent bullet.
class bulletRotation_Backup_2022_02_23 : public LegacyBulletCamera {
public:
    // The most recently created backup bullet.
    static engine::Ref<bulletRotation_Backup_2022_02_23> insctance;
    // Its own class-wide target (the shooters set `bulletRotation`'s).
    static engine::Ref<engine::Transform> SniperTarget;

    // The camera position reference: the third child, taken at creation.
    engine::Ref<engine::Transform> CamPosition;

    // Each physics step: a push of the forward axis x 80.
    void FixedUpdate() override;

protected:
    engine::Ref<engine::Transform>& ClassSniperTarget() override { return SniperTarget; }
    void RegisterInstance() override { insctance = this; }
    void Step(const char* name, const std::function<void()>& body) override;
    void CreateMore() override;
    void Fly() override {}
    void AfterDamage() override;
};
