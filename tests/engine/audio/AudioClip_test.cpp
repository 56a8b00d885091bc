/*
 * Tests how clips are made: synthesised from JSON settings, read from WAV files, or created from
 * samples in code. WavWriter collects encoded samples and Bytes wraps them in a header. ClipFrom
 * registers a JSON description under a name and loads it back through Resources. Tests that read
 * files first call UseOwnContentFolder, which replaces the fixture's engine, and only then write
 * files and load clips. Sounds that cannot be made are expected to come back as empty clips plus a
 * logged warning, not as null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioTestFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using engine::AudioClip;
using engine::LogLevel;
using engine::Resources;

namespace {

// Builds a WAV file byte by byte, independently of the engine's reader.
class WavWriter {
public:
    WavWriter(int format, int channels, int rate, int bits)
        : format_(format), channels_(channels), rate_(rate), bits_(bits) {}

    // Appends one sample, with the value expected in -1 to 1, as larger ones would not fit the
    // integer casts. Stereo data is interleaved, so call it once per channel for each frame, left
    // first.
    void Sample(double value) {
        // Format 3 is float data and goes to case 0 whatever bits_ says. A depth with no case,
        // such as 4, adds nothing.
        switch (format_ == 3 ? 0 : bits_) {
        case 0: {
            float f = static_cast<float>(value);
            std::uint32_t raw = 0;
            std::memcpy(&raw, &f, 4);
            Int(raw, 4);
            break;
        }
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0.5 gives 63 + 128 = 191 and
            // -1.0 gives 1.
            Int(static_cast<std::uint32_t>(static_cast<int>(value * 127.0) + 128), 1);
            break;
        case 16:
            // The cast to unsigned extends the sign, and Int keeps just the low two bytes: -0.5
            // becomes -16383, stored as 0xC001.
            Int(static_cast<std::uint32_t>(static_cast<std::int16_t>(value * 32767.0)), 2);
            break;
        case 24:
            Int(static_cast<std::uint32_t>(static_cast<std::int32_t>(value * 8388607.0)), 3);
            break;
        }
    }

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out;
        auto put = [&](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) {
                out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
            }
        };
        auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
        tag("RIFF");
        // The RIFF size counts everything after itself: 4 for WAVE, 10 for LIST, 24 for the format
        // chunk and 8 for the data header, 46 in all, plus the samples.
        put(static_cast<std::uint32_t>(4 + 8 + 16 + 8 + 8 + 2 + data_.size()), 4);
        tag("WAVE");
        tag("LIST"); // a chunk the reader must skip
        put(2, 4);
        put(0, 2);
        tag("fmt ");
        put(16, 4);
        put(static_cast<std::uint32_t>(format_), 2);
        put(static_cast<std::uint32_t>(channels_), 2);
        put(static_cast<std::uint32_t>(rate_), 4);
        put(static_cast<std::uint32_t>(rate_ * channels_ * bits_ / 8), 4);
        put(static_cast<std::uint32_t>(channels_ * bits_ / 8), 2);
        put(static_cast<std::uint32_t>(bits_), 2);
        tag("data");
        put(static_cast<std::uint32_t>(data_.size()), 4);
        out.insert(out.end(), data_.begin(), data_.end());
        return out;
    }

    void Save(const std::filesystem::path& path) const;

private:
    void Int(std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) {
            data_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }

    int format_;
    int channels_;
    int rate_;
    int bits_;
    std::vector<std::uint8_t> data_;
};

// Binary mode matters: text mode on Windows would turn each 0x0A byte into two bytes and shift the
// samples after it.
void SaveBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WavWriter::Save(const std::filesystem::path& path) const {
    SaveBytes(path, Bytes());
}

// Sign changes of a mono clip between frames [from, to).
int ZeroCrossings(const AudioClip& clip, int from, int to) {
    int count = 0;
    for (int i = from + 1; i < to; ++i) {
        // Zero counts as positive, so a sample of exactly 0.0 between two signs gives one change,
        // not two. A sine changes sign twice per period, so the count is about twice the frequency
        // times the seconds covered.
        if ((clip.data()[i - 1] < 0.0f) != (clip.data()[i] < 0.0f)) {
            ++count;
        }
    }
    return count;
}

class AudioClipTest : public hunt::test::AudioTestFixture {
protected:
    // Runs the engine on a content folder of the test's own, so clips can name files in it.
    void UseOwnContentFolder() {
        // The old engine goes first so that the two are not alive at once.
        engine_.reset();
        engine::EngineConfig config;
        config.dataFolder = dataFolder_.string();
        config.contentFolder = content_.string();
        config.headless = true;
        engine_ = std::make_unique<engine::Engine>(config);
    }

    // Takes the JSON by value, so adding the class leaves the caller's object as it was and it can
    // be used again.
    AudioClip* ClipFrom(const std::string& name, nlohmann::json json) {
        json["class"] = "AudioClip";
        Resources::AddJson(name, std::move(json));
        return Resources::Load<AudioClip>(name);
    }

    hunt::test::TempFolder content_;
};

} // namespace

TEST_F(AudioClipTest, SynthesisedClipsLastAsLongAsAsked) {
    struct Case {
        const char* json;
        float duration;
        int rate;
    };
    const Case cases[] = {
        {R"({"synth": "noise", "duration": 0.3, "volume": 0.8, "decay": 0.2})", 0.3f, 48000},
        {R"({"synth": "tone", "duration": 0.5, "frequency": 440, "attack": 0.01})", 0.5f, 48000},
        {R"({"synth": "sweep", "duration": 0.2, "frequency": 880, "toFrequency": 120})", 0.2f, 48000},
        {R"({"synth": "click"})", 0.03f, 48000},
        {R"({"synth": "tone", "duration": 1.25, "sampleRate": 22050})", 1.25f, 22050},
    };
    int n = 0;
    for (const Case& c : cases) {
        AudioClip* clip = ClipFrom("Synth" + std::to_string(n++), nlohmann::json::parse(c.json));
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length(), c.duration, 1.0f / static_cast<float>(c.rate)) << c.json; // whole frames
        // The frame count is rounded to nearest: 1.25 s at 22050 Hz is 27562.5 frames, so 27563
        // are expected and the length is off by less than one frame.
        EXPECT_EQ(clip->samples(), static_cast<int>(std::lround(c.duration * static_cast<float>(c.rate))))
            << c.json;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), c.rate);
        float peak = 0.0f;
        for (float s : clip->data()) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 0.8f + 1e-6f) << c.json; // never above the volume asked (0.8 by default)
        // Without this lower bound a silent clip would pass the checks around it.
        EXPECT_GT(peak, 0.2f) << c.json;
        EXPECT_EQ(clip->data().front(), 0.0f) << c.json; // starts and ends without a crack
        EXPECT_LT(std::abs(clip->data().back()), 0.05f) << c.json;
    }
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

TEST_F(AudioClipTest, TonesAndSweepsHaveTheirPitch) {
    AudioClip* tone = ClipFrom("A440", {{"synth", "tone"}, {"duration", 1.0}, {"frequency", 440}});
    EXPECT_NEAR(ZeroCrossings(*tone, 0, tone->samples()), 880, 2);

    // A falling sweep crosses zero far more often at its start than at its end.
    AudioClip* sweep =
        ClipFrom("Fall", {{"synth", "sweep"}, {"duration", 1.0}, {"frequency", 1000}, {"toFrequency", 100}});
    int first = ZeroCrossings(*sweep, 0, 4800);
    int last = ZeroCrossings(*sweep, sweep->samples() - 4800, sweep->samples());
    EXPECT_NEAR(first, 2 * 1000 * 0.1 * 0.95, 15); // about 1000 Hz over its first tenth
    // The window is 17 to 25. A pitch falling in a straight line would average 145 Hz here, about
    // 29 crossings, and fail; one falling by equal ratios gives about 22.
    EXPECT_NEAR(last, 2 * 100 * 0.1 * 1.05, 4);
}

TEST_F(AudioClipTest, TheSameSettingsAlwaysGiveTheSameSound) {
    nlohmann::json noise = {{"synth", "noise"}, {"duration", 0.1}};
    AudioClip* a = ClipFrom("NoiseA", noise);
    AudioClip* b = ClipFrom("NoiseB", noise);
    noise["seed"] = 7;
    AudioClip* c = ClipFrom("NoiseC", noise);
    // The samples must match exactly, so noise without a seed setting has to start from a fixed
    // one.
    EXPECT_EQ(a->data(), b->data());
    EXPECT_NE(a->data(), c->data());
}

TEST_F(AudioClipTest, WavFilesWrittenByHandLoadWithTheirShapeAndValues) {
    struct Case {
        const char* name;
        int format;
        int channels;
        int rate;
        int bits;
        double tolerance;
    };
    const Case cases[] = {
        {"pcm16_stereo", 1, 2, 22050, 16, 1.0 / 32767},
        {"float_mono", 3, 1, 48000, 32, 1e-7},
        {"pcm8_mono", 1, 1, 11025, 8, 1.0 / 127},
        {"pcm24_stereo", 1, 2, 44100, 24, 1.0 / 8388607},
    };
    UseOwnContentFolder();
    const std::vector<double> values = {0.0, 0.5, -0.5, 0.25, -1.0, 0.75};
    for (const Case& c : cases) {
        WavWriter wav(c.format, c.channels, c.rate, c.bits);
        for (double v : values) {
            wav.Sample(v);
        }
        wav.Save(content_.path() / "sounds" / (std::string(c.name) + ".wav"));
        AudioClip* clip = ClipFrom(c.name, {{"file", std::string("sounds/") + c.name + ".wav"}});
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), c.channels) << c.name;
        EXPECT_EQ(clip->frequency(), c.rate) << c.name;
        EXPECT_EQ(clip->samples(), static_cast<int>(values.size()) / c.channels) << c.name;
        ASSERT_EQ(clip->data().size(), values.size()) << c.name;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Allows one and a half steps because the writer truncates and a reader may scale by a
            // slightly different number: 8-bit 0.5 is stored as 63 above silence, and 63 / 128 =
            // 0.492 is still within 0.012.
            EXPECT_NEAR(clip->data()[i], values[i], c.tolerance * 1.5 + 1e-7) << c.name << " sample " << i;
        }
    }
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

TEST_F(AudioClipTest, AStereoWavPlaysItsSidesFromAnAssetFile) {
    UseOwnContentFolder();
    WavWriter wav(1, 2, 24000, 16);
    for (int i = 0; i < 2400; ++i) { // 0.1 s, left at 0.5 and right at -0.25
        wav.Sample(0.5);
        wav.Sample(-0.25);
    }
    wav.Save(content_.path() / "sounds" / "duet.wav");
    std::filesystem::create_directories(content_.path() / "assets" / "sounds");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load looks for it.
    std::ofstream(content_.path() / "assets" / "sounds" / "Duet.json")
        << R"({"class": "AudioClip", "file": "sounds/duet.wav"})";

    // No AddJson here: the bare name must lead to assets/sounds/Duet.json, whose own file path
    // starts at the content folder.
    AudioClip* clip = Resources::Load<AudioClip>("Duet");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
    AddListener();
    AddSource(clip)->Play();
    std::vector<float> mix = Listen(0.2f);
    // 2400 frames at 24 kHz last 4800 frames in the 48 kHz mix; stopping at 4700 keeps the clip's
    // end out of the average. The RMS of a constant is its size, so -0.25 reads as 0.25.
    EXPECT_NEAR(Rms(mix, Side::Left, 0, 4700), 0.5f, 1e-4f);
    EXPECT_NEAR(Rms(mix, Side::Right, 0, 4700), 0.25f, 1e-4f);
    EXPECT_NEAR(static_cast<double>(AudibleFrames(mix)), 4800.0, 2.0);
}

TEST_F(AudioClipTest, UnreadableSoundsAreLoggedAndPlayAsSilence) {
    UseOwnContentFolder();
    WavWriter adpcm(2, 1, 8000, 4);
    adpcm.Save(content_.path() / "adpcm.wav");
    WavWriter good(1, 1, 8000, 16);
    for (int i = 0; i < 100; ++i) {
        good.Sample(0.5);
    }
    std::vector<std::uint8_t> truncated = good.Bytes();
    // The format chunk's body covers bytes 30 to 45, so 40 bytes end in the middle of it.
    truncated.resize(40); // cut inside the format chunk
    SaveBytes(content_.path() / "truncated.wav", truncated);
    SaveBytes(content_.path() / "text.wav", {'h', 'e', 'l', 'l', 'o'});

    struct Case {
        const char* name;
        nlohmann::json json;
        const char* reason;
    };
    const Case cases[] = {
        {"Adpcm", {{"file", "adpcm.wav"}}, "unsupported sample format"},
        {"Truncated", {{"file", "truncated.wav"}}, "truncated"},
        {"Text", {{"file", "text.wav"}}, "not a RIFF/WAVE file"},
        {"Missing", {{"file", "nowhere.wav"}}, "cannot open"},
        {"Hum", {{"synth", "hum"}}, "unknown sound"},
        {"Empty", nlohmann::json::object(), "neither"},
    };
    AddListener();
    for (const Case& c : cases) {
        log_.Clear();
        AudioClip* clip = ClipFrom(c.name, c.json);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->samples(), 0) << c.name;
        EXPECT_EQ(clip->length(), 0.0f) << c.name;
        EXPECT_EQ(log_.Count(LogLevel::Warning, c.reason), 1) << c.name;
        // An empty clip must still be accepted by both ways of playing, and the source must not
        // stay stuck as playing.
        engine::AudioSource* source = AddSource(clip);
        source->Play();
        source->PlayOneShot(clip);
        EXPECT_EQ(Peak(Listen(0.05f)), 0.0f) << c.name;
        EXPECT_FALSE(source->isPlaying()) << c.name;
    }
}

TEST_F(AudioClipTest, ClipsMadeInCodeRepairBadShapes) {
    // Three samples make one stereo frame with one left over, and the rate of 0 falls back to
    // 48000.
    auto clip = AudioClip::Create("Odd", {0.1f, 0.2f, 0.3f}, 2, 0);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 1); // the half frame is dropped
    EXPECT_EQ(clip->frequency(), 48000);
    auto mono = AudioClip::Create("Flat", {0.1f, 0.2f}, 0, 8000);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->samples(), 2);
    EXPECT_NEAR(mono->length(), 2.0f / 8000.0f, 1e-9f);
    // Two warnings cover the three repairs made above.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 2);
}
