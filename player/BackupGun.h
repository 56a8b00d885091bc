#pragma once

#include "player/AlternativeGun.h"

namespace engine {
class Animation;
class Animator;
} // namespace engine

// The second alternative gun component. It never shows shells or muzzle flashes (both templates are
// cleared at its first frame), sounds through its own audio source, becomes the class's instance only
// at its first frame and names the bullet-camera test's object in the log when debugging.
class BackupGun : public AlternativeGun {
public:
    // The BackupGun that started most recently.
    static engine::Ref<BackupGun> Instance;
    // Look sensitivity multiplier while zoomed, shared by every BackupGun.
    static float MouseSensitiveZoom;

    // Carried for the designers; nothing reads them.
    engine::Ref<engine::Animation> myAnimation;
    engine::Ref<engine::Animator> myAnimator;

    void Awake() override;
    void Start() override;

protected:
    const char* Label() const override { return "BackupGun"; }
    float& ZoomSensitivity() override { return MouseSensitiveZoom; }
    bool LogsActionCamTarget() const override { return true; }
    // One shot on the gun's own audio source.
    void PlaySound(const engine::Ref<engine::AudioClip>& clip) override;
};
