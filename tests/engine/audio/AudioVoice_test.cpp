/*
 * Checks AudioVoice::Mix against a reference mixer simple enough to verify by reading. Both voices
 * get the same clip, start, delay and gains, then mix the same run of blocks into equally
 * prefilled buffers. Position and delay carry over from block to block, so after each one the test
 * compares the samples, the return value and, while the voice is going, that carried state too.
 */
#include "engine/audio/AudioVoice.h"
#include "tests/support/EngineFixture.h"

#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The plain rule a voice follows, one output frame at a time: wrap (or end), blend the frame at the
// position with the next one (the last frame blends with the first when looping, with itself
// otherwise), move on.
struct PlainVoice {
    double position = 0.0;
    double delay = 0.0;

    // Tells whether there is a frame to read at the position, bringing it back into [0, end) first
    // when looping. With end 100, a backwards step to -0.3 becomes 99.7. Without a loop, leaving
    // the range at either side means the voice has ended.
    bool Wrap(double end, bool loop) {
        if (position < end && position >= 0.0) {
            return true;
        }
        if (!loop) {
            return false;
        }
        position = std::fmod(position, end);
        if (position < 0.0) {
            position += end;
        }
        // Adding end to a tiny negative remainder can round to end itself, which would index one
        // frame past the clip.
        if (position >= end) {
            position = 0.0;
        }
        return true;
    }

    bool Mix(const AudioClip& c, float* out, int frames, double step, bool loop, float gainLeft,
             float gainRight, bool audible) {
        const float* data = c.data().data();
        const int channels = c.channels();
        const long long length = c.samples();
        const double end = static_cast<double>(length);
        const int right = channels > 1 ? 1 : 0;
        int i = 0;
        if (delay > 0.0) {
            // Waits are whole output frames, rounded up, with 1e-9 of slack so that rounding noise
            // does not cost an extra frame. A delay of 700 in a 500-frame block silences the whole
            // block and leaves 200.
            int wait = static_cast<int>(std::min(std::ceil(delay - 1e-9), static_cast<double>(frames)));
            delay -= wait;
            i = wait;
        }
        for (; i < frames; ++i) {
            if (!Wrap(end, loop)) {
                return false;
            }
            if (audible) {
                auto at = static_cast<long long>(position);
                long long next = at + 1;
                if (next >= length) {
                    next = loop ? 0 : at;
                }
                auto frac = static_cast<float>(position - static_cast<double>(at));
                const float* a = data + at * channels;
                const float* b = data + next * channels;
                // Adds to what the buffer holds, as voices share it. The order of the float
                // operations matters because results are compared by their bits.
                out[2 * i] += (a[0] + (b[0] - a[0]) * frac) * gainLeft;
                out[2 * i + 1] += (a[right] + (b[right] - a[right]) * frac) * gainRight;
            }
            // Runs for inaudible voices too, so a muted voice keeps its place.
            position += step;
        }
        // Wrapping once more reports an end reached exactly at the block's edge now rather than in
        // the next block, and leaves a looping position in range.
        return Wrap(end, loop);
    }
};

// Stricter than comparing floats: 0.0 and -0.0 count as different.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

class AudioVoiceMixing : public hunt::test::EngineFixture {};

} // namespace

// Random clips, speeds (backwards too), loops, starts near either end and delays, mixed in several
// blocks: the voice's mix, position and end match the plain one-frame-at-a-time rule bit for bit.
TEST_F(AudioVoiceMixing, MixesExactlyAsThePlainFrameByFrameRule) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    const double steps[] = {1.0, 0.5, 1.5, 2.0, 0.37, 2.9, 0.0, -1.0, -0.3, 0.9183, 1.0 / 3.0};
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        int channels = 1 + round % 2;
        int length = 1 + static_cast<int>(random() % 300);
        std::vector<float> samples(static_cast<std::size_t>(length * channels));
        for (float& s : samples) {
            s = sample(random);
        }
        std::string name = "Clip" + std::to_string(round);
        AudioClip* clip = Resources::Add(name, AudioClip::Create(name, samples, channels, 48000));
        double step = steps[round % std::size(steps)];
        // Changes every two rounds while the channel count changes every round, so mono and stereo
        // both meet looping and ending clips.
        bool loop = (round / 2) % 2 == 0;
        bool audible = round % 7 != 0;
        double start = std::uniform_real_distribution<double>(0.0, length)(random);
        if (round % 5 == 0) {
            start = length - std::uniform_real_distribution<double>(0.0, 2.0)(random);
        }

        AudioVoice voice(clip, 1.0f);
        PlainVoice plain;
        // A clip shorter than two frames can draw a start below zero, so it is held at 0.
        voice.position = plain.position = std::max(0.0, start);
        voice.delay = plain.delay = round % 3 == 0 ? static_cast<double>(random() % 40) : 0.0;
        for (int block = 0; block < 4; ++block) {
            int frames = 1 + static_cast<int>(random() % 500);
            // The nonzero fill exposes a mix that overwrites the buffer instead of adding to it.
            std::vector<float> mixed(static_cast<std::size_t>(frames) * 2, 0.25f);
            std::vector<float> expected = mixed;
            bool going = voice.Mix(mixed.data(), frames, step, loop, 0.8f, 0.6f, audible);
            bool plainGoing = plain.Mix(*clip, expected.data(), frames, step, loop, 0.8f, 0.6f, audible);
            ASSERT_EQ(going, plainGoing) << "block " << block;
            ASSERT_TRUE(SameBits(mixed, expected)) << "block " << block;
            if (!going) {
                break;
            }
            ASSERT_EQ(voice.position, plain.position) << "block " << block;
            ASSERT_EQ(voice.delay, plain.delay) << "block " << block;
        }
    }
}
