#pragma once

#include "player/AlternativeGun.h"

// The first alternative gun component. It keeps its shells and muzzle flashes except on low-end
// devices and sounds through the shared other-effects player.
class Gun1 : public AlternativeGun {
public:
    // The Gun1 that woke most recently.
    static engine::Ref<Gun1> Instance;
    // Look sensitivity multiplier while zoomed, shared by every Gun1.
    static float MouseSensitiveZoom;

    // Takes the shootable layers of the live gun on the same object.
    void CopyValues();

    void Awake() override;
    void Start() override;

protected:
    const char* Label() const override { return "Gun1"; }
    float& ZoomSensitivity() override { return MouseSensitiveZoom; }
};
