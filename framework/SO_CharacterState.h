#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Ref.h"
#include "framework/FloatRange.h"

#include <vector>

namespace engine {
class AnimationClip;
class AudioClip;
} // namespace engine

namespace KorvelScripts {

// When a creature state's sounds play: once when the state starts, or over and over.
enum class EnmAudioPlayMethods { OnceAtStart = 0, Loop = 1 };

// A creature state description (clips, speeds, sounds); the running game does not use it.
class SO_CharacterState : public engine::DataAsset {
public:
    // The state's clips.
    std::vector<engine::Ref<engine::AnimationClip>> AnimationClips;
    // Play a random clip of the list.
    bool PlayRandomAnimation = false;
    // Play animation for certain duration, then try to change animation.
    FloatRange RandomAnimationPlayDuration{1.0f, 5.0f};
    // Seconds before a clip plays.
    float AnimationPlayDelay = 0.0f;
    // Clip speed.
    float AnimationPlaySpeed = 1.0f;
    // Movement speed in the state.
    float MovementSpeed = 1.0f;
    // Turning speed in degrees per second.
    float RotationSpeed = 150.0f;
    // The state's sounds.
    std::vector<engine::Ref<engine::AudioClip>> Sfxs;
    // Their volume.
    float SfxVolume = 1.0f;
    // Play a random sound of the list.
    bool PlayRandomSfx = false;
    // Once at the start or looping.
    EnmAudioPlayMethods EnmAudioPlayMethod = EnmAudioPlayMethods::OnceAtStart;
    // Seconds between random replays.
    FloatRange RandomAudioReplayDelay{1.0f, 5.0f};

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts

template <>
struct engine::EnumNames<KorvelScripts::EnmAudioPlayMethods> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"OnceAtStart", 0}, {"Loop", 1}};
    }
};
