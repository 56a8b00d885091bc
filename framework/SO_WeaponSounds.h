#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace KorvelScripts {

// The sounds of the alternative weapon handler: the shot, the bullet camera, and the bolt and
// reload either as one clip or as start, middle and end clips.
class SO_WeaponSounds : public engine::DataAsset {
public:
    // The shot.
    engine::Ref<engine::AudioClip> Fire;
    // The slow-motion bullet.
    engine::Ref<engine::AudioClip> ActionBullet;
    // The bolt is one clip (`Bolt`) rather than three.
    bool SingleBoltSfx = true;
    engine::Ref<engine::AudioClip> Bolt;
    engine::Ref<engine::AudioClip> BoltStart;
    engine::Ref<engine::AudioClip> BoltMid;
    engine::Ref<engine::AudioClip> BoltEnd;
    // The reload is one clip (`Reload`) rather than three.
    bool SingleReloadSfx = true;
    engine::Ref<engine::AudioClip> Reload;
    engine::Ref<engine::AudioClip> ReloadStart;
    engine::Ref<engine::AudioClip> ReloadMid;
    engine::Ref<engine::AudioClip> ReloadEnd;

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
