#pragma once

#include "engine/core/Behaviour.h"

namespace hunt::content::scenes {

// The touch-controls rig of the gameplay scene: while its object is active the on-screen controls
// are offered (on phones, or once the screen has been touched), and hidden while it is not.
class TouchControlsSwitch : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace hunt::content::scenes
