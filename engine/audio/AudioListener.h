#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The ear of the scene, usually on the main camera: 3-D sounds are faded and panned relative to
// its position and facing. Only one is heard; when several are enabled the most recently enabled
// one is (a warning says so once). With none, nothing is heard. The statics act on every sound.
class AudioListener : public Behaviour {
public:
    // A listener on its object; it is the ear once enabled.
    AudioListener() = default;

    // Sets the overall volume of the game, 0 to 1.
    static void SetVolume(float volume);
    // The overall volume of the game.
    static float volume();
    // Pauses (or resumes) every source that does not ignore the listener's pause.
    static void SetPause(bool paused);
    // True while sources are held by the listener's pause.
    static bool pause();

    // Becomes the ear (the most recently enabled listener is heard).
    void OnEnable() override;
    // Stops being a candidate ear.
    void OnDisable() override;
};

} // namespace engine
