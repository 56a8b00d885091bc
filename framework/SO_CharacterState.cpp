/*
 * Fills a state description from its asset, each field under a name equal to its member's, so a
 * member and its asset key need to be renamed together.
 */
#include "framework/SO_CharacterState.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/AssetReader.h"
#include "engine/audio/AudioClip.h"

namespace KorvelScripts {

void SO_CharacterState::Read(engine::AssetReader& in) {
    in.Field("AnimationClips", AnimationClips);
    in.Field("PlayRandomAnimation", PlayRandomAnimation);
    in.Field("RandomAnimationPlayDuration", RandomAnimationPlayDuration);
    in.Field("AnimationPlayDelay", AnimationPlayDelay);
    in.Field("AnimationPlaySpeed", AnimationPlaySpeed);
    in.Field("MovementSpeed", MovementSpeed);
    in.Field("RotationSpeed", RotationSpeed);
    in.Field("Sfxs", Sfxs);
    in.Field("SfxVolume", SfxVolume);
    in.Field("PlayRandomSfx", PlayRandomSfx);
    // The EnumNames entries in the header list the names of this enum, so a new play method needs
    // an entry there too.
    in.Field("EnmAudioPlayMethod", EnmAudioPlayMethod);
    in.Field("RandomAudioReplayDelay", RandomAudioReplayDelay);
}

} // namespace KorvelScripts
