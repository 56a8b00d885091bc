/*
 * Spawns each prefab that the sound prefab list names and checks its audio source in turn: a clip
 * with samples, the mixer group that the SO_Sounds asset holds for other effects, and looping
 * playback that outlasts the clip. Content is registered and a listener created before the first
 * copy is made, and the asset is loaded once and shared by the whole loop.
 */
#include "content/Content.h"
#include "content/prefabs/sounds/SoundPrefabs.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/SO_Sounds.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using MapSounds = hunt::test::EngineFixture;

} // namespace

TEST_F(MapSounds, EachPlaysItsClipLoopingOnTheGameEffectsGroup) {
    hunt::content::RegisterAll();
    GameObject::Create("Main Camera")->AddComponent<AudioListener>();
    auto* sounds = Resources::Load<KorvelScripts::SO_Sounds>("SO_Sounds");
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->OtherSfxMixer);
    for (const std::string& name : hunt::content::prefabs::SoundPrefabNames()) {
        SCOPED_TRACE(name);
        GameObject* copy = Object::Instantiate(Prefab(name));
        auto* source = copy->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(source->clip);
        EXPECT_GT(source->clip->samples(), 0) << "a synthesised clip, not silence";
        EXPECT_EQ(source->outputAudioMixerGroup.get(), sounds->OtherSfxMixer.get());
        EXPECT_EQ(source->outputAudioMixerGroup->path(), "Master/SfxGame");
        EXPECT_TRUE(source->loop);
        Frames(2);
        EXPECT_TRUE(source->isPlaying());
        // Past the end of the clip it goes round again.
        Seconds(source->clip->length() + 0.5f);
        EXPECT_TRUE(source->isPlaying());
        // Removed at once, not at the end of a frame, so the next prefab is checked without this
        // one still looping.
        Object::DestroyImmediate(copy);
    }
}
