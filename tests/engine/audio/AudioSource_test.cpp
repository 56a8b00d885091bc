/*
 * Checks what a source sends into the mix and what it reports while doing so: starting, looping,
 * seeking, pausing, delay, pitch, distance and side. The tests start sounds, then let Listen or
 * Seconds advance the engine, so the order of these calls decides how much of a clip has been used
 * up. Steady clips from ConstantClip let the RMS show the gain directly, and AudibleFrames show
 * how long the sound lasted at 48 kHz.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::AudioRolloffMode;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

namespace {

class AudioSourceTest : public hunt::test::AudioTestFixture {
protected:
    // Gives each test an ear. The checks on distance and side below rely on it being at the origin
    // and looking along +Z.
    void SetUp() override { AddListener(); }
};

} // namespace

TEST_F(AudioSourceTest, OneShotsMixOverEachOtherAndEnd) {
    auto* shot = ConstantClip("Shot", 0.25f, 0.5f);
    AudioSource* source = AddSource(nullptr);
    source->PlayOneShot(shot, 0.5f);
    EXPECT_FALSE(source->isPlaying()); // only the clip started by Play counts
    EXPECT_EQ(audio().voiceCount(), 1);

    std::vector<float> mix = Listen(0.5f);
    EXPECT_EQ(AudibleFrames(mix), 12000u); // 0.25 s at 48 kHz
    // The clip's 0.5 times the one-shot's volume of 0.5.
    EXPECT_NEAR(Rms(mix, Side::Both, 0, 12000), 0.25f, 1e-6f);
    // A voice that has run out is removed without a call to Stop.
    EXPECT_EQ(audio().voiceCount(), 0);

    // Two at once add up; Stop ends them both.
    source->PlayOneShot(shot);
    source->PlayOneShot(shot);
    EXPECT_NEAR(Rms(Listen(0.1f)), 1.0f, 1e-6f);
    source->Stop();
    EXPECT_EQ(audio().voiceCount(), 0);
    EXPECT_EQ(Peak(Listen(0.1f)), 0.0f);

    source->PlayOneShot(nullptr);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "no clip"), 1);
}

TEST_F(AudioSourceTest, PitchSetsThePlaybackRate) {
    struct Case {
        float pitch;
        int clipRate;
        std::size_t frames;
    };
    // Frames heard are 0.25 s * 48000 / pitch, whatever the clip's own rate: pitch 2 gives 6000.
    const Case cases[] = {
        {1.0f, 48000, 12000}, {2.0f, 48000, 6000},
        {0.5f, 48000, 24000}, {1.0f, 24000, 12000}, // a clip at another rate is resampled to the same length
        {2.0f, 22050, 6000},
    };
    for (const Case& c : cases) {
        AudioSource* source =
            AddSource(ConstantClip("Clip" + std::to_string(c.clipRate), 0.25f, 0.5f, c.clipRate));
        source->pitch = c.pitch;
        source->Play();
        std::vector<float> mix = Listen(0.6f);
        EXPECT_NEAR(static_cast<double>(AudibleFrames(mix)), static_cast<double>(c.frames), 1.0)
            << "pitch " << c.pitch << " at " << c.clipRate << " Hz";
        EXPECT_FALSE(source->isPlaying());
        engine::Object::DestroyImmediate(source->gameObject());
    }
}

TEST_F(AudioSourceTest, NegativePitchPlaysBackwardsFromTheEnd) {
    // Sample i holds i / 4800, so a value in the mix tells which position was played.
    std::vector<float> ramp(4800);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<float>(i) / 4800.0f;
    }
    auto* clip = engine::Resources::Add("Ramp", engine::AudioClip::Create("Ramp", ramp, 1, 48000));
    AudioSource* source = AddSource(clip);
    source->pitch = -1.0f;
    source->Play();
    // With a negative pitch, Play starts at the clip's end instead of at 0.
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    std::vector<float> mix = Listen(0.2f);
    EXPECT_NEAR(mix[0], 1.0f, 1e-3f);
    // The mix is interleaved stereo, so this is the left side of frame 2400, halfway back through
    // the ramp.
    EXPECT_NEAR(mix[2 * 2400], 0.5f, 1e-3f);
    EXPECT_NEAR(static_cast<double>(AudibleFrames(mix)), 4800.0, 1.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingUntilStopped) {
    AudioSource* source = AddSource(ConstantClip("Loop", 0.1f, 0.5f));
    source->loop = true;
    source->Play();
    std::vector<float> mix = Listen(2.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(Rms(mix, Side::Both, mix.size() / 2 - 4800), 0.5f, 1e-6f); // the last 0.1 s
    // Exact equality over the whole 2 s: one silent frame at a seam would lower the average.
    EXPECT_EQ(Rms(mix, Side::Both), 0.5f);                                 // no gap at the seams
    EXPECT_LT(source->time(), 0.1f);

    source->loop = false; // the pass under way is the last
    Seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ThreeDimensionalSoundsFadeWithDistanceFromTheListener) {
    struct Case {
        AudioRolloffMode rolloff;
        float minDistance;
        float maxDistance;
        float blend;
        float distance;
        float gain;
    };
    // Logarithmic gain is minDistance / distance, full inside minDistance: 2 / 8 = 0.25. Linear
    // gain falls to 0 at maxDistance: (5 - 3) / (5 - 1) = 0.5. The blend mixes full gain with the
    // distance gain: 0.5 * 1 + 0.5 * 0.25 = 0.625.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 1, 500, 1, 0.5f, 1.0f},
        {AudioRolloffMode::Logarithmic, 1, 500, 1, 1, 1.0f},
        {AudioRolloffMode::Logarithmic, 1, 500, 1, 2, 0.5f},
        {AudioRolloffMode::Logarithmic, 1, 500, 1, 8, 0.125f},
        {AudioRolloffMode::Logarithmic, 2, 500, 1, 8, 0.25f},
        {AudioRolloffMode::Logarithmic, 1, 4, 1, 8, 0.25f}, // held from maxDistance on
        {AudioRolloffMode::Linear, 1, 5, 1, 3, 0.5f},
        {AudioRolloffMode::Linear, 1, 5, 1, 6, 0.0f},
        {AudioRolloffMode::Logarithmic, 1, 500, 0.5f, 4, 0.625f}, // half 2-D, half 3-D
        {AudioRolloffMode::Logarithmic, 1, 500, 0, 100, 1.0f},    // 2-D ignores distance
    };
    auto* clip = ConstantClip("Hum", 1.0f, 0.5f);
    for (const Case& c : cases) {
        AudioSource* source = AddSource(clip, Vector3(0, 0, c.distance)); // straight ahead: no pan
        source->rolloff = c.rolloff;
        source->minDistance = c.minDistance;
        source->maxDistance = c.maxDistance;
        source->spatialBlend = c.blend;
        source->loop = true;
        source->Play();
        EXPECT_NEAR(Rms(Listen(0.05f)), 0.5f * c.gain, 1e-5f)
            << "distance " << c.distance << " blend " << c.blend;
        // Removed so that the next case is measured alone; the looping voice would otherwise still
        // be in the mix.
        engine::Object::DestroyImmediate(source->gameObject());
    }
}

TEST_F(AudioSourceTest, VoicesFollowTheirObjectAndPanToTheirSide) {
    AudioSource* source = AddSource(ConstantClip("Hum", 1.0f, 0.5f), Vector3(0, 0, 1));
    source->spatialBlend = 1.0f;
    source->loop = true;
    source->Play();
    float near = Rms(Listen(0.05f));
    source->transform()->SetPosition(Vector3(0, 0, 4));
    float far = Rms(Listen(0.05f));
    EXPECT_NEAR(far, near / 4.0f, 1e-5f);

    source->transform()->SetPosition(Vector3(2, 0, 0)); // to the listener's right
    std::vector<float> mix = Listen(0.05f);
    // The gain at 2 m is 0.5, and all of the sound goes to the right side.
    EXPECT_NEAR(Rms(mix, Side::Right), 0.25f, 1e-5f);
    EXPECT_NEAR(Rms(mix, Side::Left), 0.0f, 1e-5f);

    audio().activeListener()->transform()->SetEulerAngles(Vector3(0, 180, 0)); // the listener turns round
    mix = Listen(0.05f);
    EXPECT_NEAR(Rms(mix, Side::Left), 0.25f, 1e-5f);
    EXPECT_NEAR(Rms(mix, Side::Right), 0.0f, 1e-5f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceButThoseThatIgnoreIt) {
    auto* clip = ConstantClip("Hum", 1.0f, 0.25f);
    AudioSource* music = AddSource(clip, {}, "Music");
    AudioSource* menu = AddSource(clip, {}, "Menu");
    menu->ignoreListenerPause = true;
    music->Play();
    menu->Play();
    Seconds(0.25f);
    EXPECT_NEAR(Rms(Listen(0.1f)), 0.5f, 1e-6f);

    engine::AudioListener::SetPause(true);
    EXPECT_TRUE(engine::AudioListener::pause());
    float heldAt = music->time();
    EXPECT_NEAR(Rms(Listen(0.2f)), 0.25f, 1e-6f); // only the menu sound
    EXPECT_EQ(music->time(), heldAt);
    // A source held by the listener still counts as playing, unlike one held by its own Pause.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(menu->time(), heldAt + 0.2f, 1e-3f);

    menu->Stop();
    // With the menu sound stopped nothing is left to hear, because the music is still held.
    EXPECT_EQ(Peak(Listen(0.1f)), 0.0f);
    engine::AudioListener::SetPause(false);
    EXPECT_NEAR(Rms(Listen(0.1f)), 0.25f, 1e-6f);
    EXPECT_NEAR(music->time(), heldAt + 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndMuteSilencesIt) {
    AudioSource* source = AddSource(ConstantClip("Hum", 1.0f, 0.5f));
    source->Play();
    Seconds(0.2f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    float at = source->time();
    EXPECT_EQ(Peak(Listen(0.2f)), 0.0f);
    EXPECT_EQ(source->time(), at);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->mute = true;
    EXPECT_EQ(Peak(Listen(0.2f)), 0.0f);
    EXPECT_NEAR(source->time(), at + 0.2f, 1e-3f); // a muted clip moves on
    source->mute = false;
    EXPECT_NEAR(Rms(Listen(0.1f)), 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, TimeSeeksAndAStoppedSourceStartsWhereItWasSet) {
    AudioSource* source = AddSource(ConstantClip("Second", 1.0f, 0.5f));
    source->SetTime(0.75f);
    EXPECT_NEAR(source->time(), 0.75f, 1e-6f);
    source->Play();
    // 0.75 s * 48000 = 36000, which leaves 12000 frames to hear.
    EXPECT_EQ(source->timeSamples(), 36000);
    std::vector<float> mix = Listen(0.5f);
    EXPECT_EQ(AudibleFrames(mix), 12000u);

    // The clip has run to its end, so this Play starts from 0 and not from the earlier 0.75 s.
    source->Play();
    Seconds(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->SetTimeSamples(6000);
    EXPECT_NEAR(source->time(), 0.125f, 1e-6f);
    source->SetTime(5.0f); // past the end: held just inside it
    // The clip has 48000 frames, so 47999 is its last position.
    EXPECT_EQ(source->timeSamples(), 47999);
    source->Stop();
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, DelayedPlayWaitsBeforeSounding) {
    AudioSource* source = AddSource(ConstantClip("Hum", 0.1f, 0.5f));
    source->PlayDelayed(0.25f);
    // A source waiting out its delay already counts as playing.
    EXPECT_TRUE(source->isPlaying());
    std::vector<float> mix = Listen(0.5f);
    // There are two floats per frame, so the wait of 12000 frames takes up 24000 values.
    EXPECT_EQ(Peak(std::vector<float>(mix.begin(), mix.begin() + 2 * 12000)), 0.0f);
    // AudibleFrames counts up to the last sounding frame, so the silent wait is included.
    EXPECT_NEAR(static_cast<double>(AudibleFrames(mix)), 12000.0 + 4800.0, 1.0);

    // The delay keeps its 44.1 kHz unit although the mix runs at 48 kHz, so 22050 becomes 24000
    // mixed frames.
    source->Play(22050); // samples at 44.1 kHz: half a second
    mix = Listen(0.75f);
    EXPECT_NEAR(static_cast<double>(AudibleFrames(mix)), 24000.0 + 4800.0, 1.0);
}

TEST_F(AudioSourceTest, DisablingTheSourceOrItsObjectStopsItsVoices) {
    auto* clip = ConstantClip("Hum", 1.0f, 0.5f);
    AudioSource* source = AddSource(clip);
    source->Play();
    source->PlayOneShot(clip);
    // Disabling ends the one-shot as well as the clip started by Play.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0);
    EXPECT_EQ(Peak(Listen(0.1f)), 0.0f);

    // On a disabled source neither call starts a voice.
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_EQ(audio().voiceCount(), 0);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "disabled source"), 1); // said once, not per call

    source->SetEnabled(true);
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Peak(Listen(0.1f)), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    auto* clip = ConstantClip("Hum", 1.0f, 0.5f);
    // Waking is held back until EndBuild, so the clip set below is there when playback starts.
    engine().BeginBuild(); // a scene builder sets fields before the source wakes
    auto* go = GameObject::Create("Radio");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    EXPECT_FALSE(source->isPlaying());
    engine().EndBuild();
    EXPECT_TRUE(source->isPlaying());

    Seconds(0.5f);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Half a second had been played, so a time this small shows a restart and not a resume.
    EXPECT_LT(source->time(), 0.01f); // from the start again

    auto* quiet = AddSource(clip);
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    // Sources from AddSource do not play on being enabled, which leaves the other tests to decide
    // when sound starts.
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, PlayClipAtPointPlaysFromATemporaryObject) {
    auto* clip = ConstantClip("Boom", 0.25f, 0.5f);
    AudioSource::PlayClipAtPoint(clip, Vector3(0, 0, 2), 0.5f);
    GameObject* temporary = GameObject::Find("One shot audio");
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->transform()->position(), Vector3(0, 0, 2));
    std::vector<float> mix = Listen(0.1f);
    EXPECT_NEAR(Rms(mix), 0.5f * 0.5f * 0.5f, 1e-5f); // volume 0.5, fully 3-D at 2 m
    Seconds(0.2f);
    // 0.3 s have passed in all, longer than the 0.25 s clip, so the object must have removed
    // itself.
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(audio().voiceCount(), 0);
}
