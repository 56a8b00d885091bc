#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"

namespace engine {
namespace {
// Mixers feeding mixers are rare and shallow; a loop made by bad data ends here.
constexpr int kMaxChain = 64;
} // namespace

float AudioMixerGroup::gain() const {
    return Decibels::ToGain(volume());
}

float AudioMixerGroup::outputGain() const {
    float total = 1.0f;
    const AudioMixerGroup* group = this;
    for (int steps = 0; group != nullptr && steps < kMaxChain; ++steps) {
        total *= group->gain();
        if (group->parent_ != nullptr) {
            group = group->parent_;
        } else {
            group = group->mixer_ != nullptr ? group->mixer_->outputAudioMixerGroup.get() : nullptr;
        }
    }
    return total;
}

} // namespace engine
