#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace KorvelScripts {

// Makes the button on its object play the default button sound.
class BtnSfx : public engine::Behaviour {
public:
    // Read by no operation.
    engine::Ref<engine::AudioClip> myAudioClip;

    // Plays the button sound on the UI source; only while enabled.
    void PerformAction();

    // Adds PerformAction to the button's click listeners (only while enabled).
    void Start() override;
};

} // namespace KorvelScripts
