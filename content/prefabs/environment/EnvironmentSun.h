#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace hunt::content::prefabs {

// The sun of an environment. One environment serves a map's day and night settings, so at its
// start the light takes the day or the night look of the selected level's map (day when no level is
// selected, as in menus).
class EnvironmentSun : public engine::Behaviour {
public:
    // The light's colour and brightness by day.
    engine::Color dayColor{1.0f, 0.96f, 0.88f, 1.0f};
    float dayIntensity = 1.0f;
    // The moonlight's colour and brightness by night.
    engine::Color nightColor{0.55f, 0.65f, 0.9f, 1.0f};
    float nightIntensity = 0.25f;

    // Puts the day or night look on this object's light.
    void ApplyDayTime(bool night);
    // True when the selected level's map is played by night.
    static bool SelectedMapIsNight();

    // Applies the selected map's time of day.
    void Start() override;
};

} // namespace hunt::content::prefabs
