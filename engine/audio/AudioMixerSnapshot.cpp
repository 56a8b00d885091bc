/*
 * Hands the mixer this snapshot alone, at weight 1; without a mixer nothing happens.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    if (mixer_ != nullptr) {
        mixer_->TransitionToSnapshots({this}, {1.0f}, timeToReach);
    }
}

} // namespace engine
