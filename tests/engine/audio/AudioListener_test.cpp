/*
 * Checks which listener hears the mix, what becomes of voices when there is none, and how the
 * global volume is applied. The tests place listeners and constant clips, let Listen advance the
 * engine and return the mix, and compare its level with the gain expected.
 */
#include "engine/audio/AudioListener.h"

#include "tests/engine/audio/AudioTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

using engine::AudioListener;
using engine::LogLevel;
using engine::Vector3;

namespace {
using AudioListenerTest = hunt::test::AudioTestFixture;
} // namespace

TEST_F(AudioListenerTest, WithoutAListenerNothingIsHeardButVoicesMoveOn) {
    auto* clip = ConstantClip("Beep", 0.2f, 0.5f);
    engine::AudioSource* source = AddSource(clip);
    source->Play();
    EXPECT_EQ(Peak(Listen(0.1f)), 0.0f);
    EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
    // 0.1 s have passed already, so this takes the voice beyond its 0.2 s clip and it ends
    // unheard.
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log_.Count(LogLevel::Warning, "no audio listener"), 1);

    AddListener();
    source->Play();
    EXPECT_NEAR(Rms(Listen(0.1f)), 0.5f, 1e-6f);
}

TEST_F(AudioListenerTest, TheMostRecentlyEnabledListenerIsTheEar) {
    AudioListener* near = AddListener(Vector3(0, 0, 1), "Near");
    AudioListener* far = AddListener(Vector3(0, 0, 4), "Far");
    engine::AudioSource* source = AddSource(ConstantClip("Hum", 1.0f, 0.5f)); // at the origin
    source->spatialBlend = 1.0f;
    source->loop = true;
    source->Play();
    EXPECT_EQ(audio().activeListener(), far);
    // Far is 4 m from the source, so the gain is 1/4; Near, at 1 m, would give the full 0.5.
    EXPECT_NEAR(Rms(Listen(0.05f)), 0.5f / 4.0f, 1e-5f);

    far->SetEnabled(false); // the ear falls back to the one still enabled
    EXPECT_EQ(audio().activeListener(), near);
    EXPECT_NEAR(Rms(Listen(0.05f)), 0.5f, 1e-5f);

    far->SetEnabled(true);
    near->gameObject()->SetActive(false);
    near->gameObject()->SetActive(true); // enabled again: now it is the most recent
    EXPECT_EQ(audio().activeListener(), near);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "audio listeners are enabled"), 1);
}

TEST_F(AudioListenerTest, TheGlobalVolumeScalesEverything) {
    AddListener();
    engine::AudioSource* source = AddSource(ConstantClip("Hum", 1.0f, 0.5f));
    source->loop = true;
    source->Play();
    struct Case {
        float set;
        float volume;
    };
    // The volume is held between 0 and 1. The last case follows silence, so it also shows that the
    // voice lives through a volume of 0.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}}) {
        AudioListener::SetVolume(c.set);
        EXPECT_EQ(AudioListener::volume(), c.volume) << c.set;
        EXPECT_NEAR(Rms(Listen(0.05f)), 0.5f * c.volume, 1e-6f) << c.set;
    }
}
