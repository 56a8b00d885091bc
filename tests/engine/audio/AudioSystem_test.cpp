/*
 * Measures what the audio engine mixes, by counting and averaging stereo samples from playing
 * sources. The fixture tests share a headless engine whose listener SetUp creates, and pull sound
 * out in two ways: by running frames with capturing on, or by calling Render for an exact number
 * of frames. Constant-valued clips make each expected level a plain sum. The last test builds its
 * own engine, which opens an SDL device.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "tests/engine/audio/AudioTestFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

using engine::AudioSource;
using engine::AudioSystem;

namespace {

class AudioSystemTest : public hunt::test::AudioTestFixture {
protected:
    void SetUp() override { AddListener(); }
};

} // namespace

TEST_F(AudioSystemTest, TheFrameLoopMixesAsMuchAsRealTimePassesWhateverTheTimeScale) {
    struct Case {
        float timeScale;
        int frames;
        float frameTime;
    };
    // The last case runs 7 frames of 0.1 s at double speed: 0.7 s gives 33600 frames in all, of
    // which the 0.5 s clip fills 24000. A mixer that followed game time would miss both counts,
    // and at scale 0 would give nothing.
    const Case cases[] = {
        {1.0f, 60, 1.0f / 60.0f}, {0.0f, 60, 1.0f / 60.0f}, {1.0f, 20, 0.05f}, {2.0f, 7, 0.1f}};
    auto* clip = ConstantClip("Beep", 0.5f, 0.5f);
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.timeScale);
        AudioSource* source = AddSource(clip);
        source->Play();
        audio().SetCapturing(true);
        audio().ClearCapture();
        Frames(c.frames, c.frameTime);
        const double seconds = c.frames * static_cast<double>(c.frameTime);
        // The capture is interleaved stereo, so half its size is the frame count.
        EXPECT_NEAR(static_cast<double>(audio().captured().size()) / 2.0, seconds * AudioSystem::SampleRate,
                    1.0)
            << "time scale " << c.timeScale;
        EXPECT_NEAR(static_cast<double>(AudibleFrames(audio().captured())), std::min(seconds, 0.5) * 48000.0,
                    1.0)
            << "time scale " << c.timeScale;
        engine::Object::DestroyImmediate(source->gameObject());
    }
    // The scale is set through a static call, so it is put back to normal for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioSystemTest, RenderMixesOnDemandAndMovesVoicesOn) {
    auto* clip = ConstantClip("Beep", 0.25f, 0.5f);
    AudioSource* source = AddSource(clip);
    source->Play();
    std::vector<float> first = audio().Render(4800);
    ASSERT_EQ(first.size(), 9600u);
    EXPECT_NEAR(Rms(first), 0.5f, 1e-6f);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    // The 0.25 s clip has 12000 frames and the first call used 4800, so 7200 of these 9600 are
    // audible and the source ends inside the block.
    std::vector<float> rest = audio().Render(9600);
    EXPECT_EQ(AudibleFrames(rest), 7200u);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio().Render(0).empty());
}

// The muted clips are the louder ones, so priority has to decide, not volume: 0 outranks 255.
TEST_F(AudioSystemTest, BeyondTheVoiceLimitTheLeastImportantAreMuted) {
    auto* quiet = ConstantClip("Quiet", 1.0f, 0.01f);
    auto* loud = ConstantClip("Loud", 1.0f, 0.02f);
    std::vector<AudioSource*> important;
    for (int i = 0; i < AudioSystem::MaxAudibleVoices; ++i) {
        AudioSource* s = AddSource(quiet);
        s->priority = 0;
        s->Play();
        important.push_back(s);
    }
    std::vector<AudioSource*> minor;
    for (int i = 0; i < 8; ++i) {
        AudioSource* s = AddSource(loud);
        s->priority = 255;
        s->Play();
        minor.push_back(s);
    }
    EXPECT_NEAR(Rms(Listen(0.1f)), 32 * 0.01f, 1e-5f);
    EXPECT_NEAR(minor[0]->time(), 0.1f, 1e-3f); // a muted voice still moves on

    // Eight freed places go to the eight waiting voices, so the level rises from 0.32 to 0.24 +
    // 0.16 = 0.40.
    for (int i = 0; i < 8; ++i) {
        important[static_cast<std::size_t>(i)]->Stop();
    }
    EXPECT_NEAR(Rms(Listen(0.1f)), 24 * 0.01f + 8 * 0.02f, 1e-5f);
}

TEST_F(AudioSystemTest, AHeadlessEngineUsesTheNullDevice) {
    EXPECT_FALSE(audio().hasDevice());
    EXPECT_EQ(audio().deviceName(), "null");
}

TEST(AudioSystemDevice, AWindowedEngineOpensAnSdlDevice) {
    // Must be set before the engine is constructed, since SDL picks its driver when audio is
    // opened.
    hunt::test::ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    hunt::test::TempFolder data;
    engine::EngineConfig config;
    config.dataFolder = data.string();
    config.headless = false;
    engine::Engine engine(config);
    AudioSystem& audio = engine.Get<AudioSystem>();
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.deviceName(), "dummy");

    auto* go = engine::GameObject::Create("Ear");
    go->AddComponent<engine::AudioListener>();
    auto* source = go->AddComponent<AudioSource>();
    source->clip =
        engine::Resources::Add("Tone", engine::AudioClip::Create("Tone", std::vector<float>(4800, 0.5f), 1,
                                                                 AudioSystem::SampleRate));
    source->Play();
    engine.RunFrames(12);
    EXPECT_FALSE(source->isPlaying());
}
