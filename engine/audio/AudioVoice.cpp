#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AudioVoice::Wrap(double end, bool loop) {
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
    if (position >= end) {
        position = 0.0; // a tiny negative remainder rounds up to the end itself
    }
    return true;
}

bool AudioVoice::Mix(float* out, int frames, double step, bool loop, float gainLeft, float gainRight,
                     bool audible) {
    const AudioClip* c = clip.get();
    if (c == nullptr || c->samples() == 0) {
        return false;
    }
    const float* data = c->data().data();
    const int channels = c->channels();
    const long long length = c->samples();
    const double end = static_cast<double>(length);
    const int right = channels > 1 ? 1 : 0;
    if (!std::isfinite(step)) {
        step = 0.0;
    }
    if (!std::isfinite(position)) {
        position = 0.0;
    }

    int i = 0;
    if (delay > 0.0) {
        int wait = static_cast<int>(std::min(std::ceil(delay - 1e-9), static_cast<double>(frames)));
        delay -= wait;
        i = wait;
    }
    // Blends the frames at `at` and `next` into output frame `i` (a mono clip's one blend feeds both
    // sides: the same sum the right side would work out again).
    auto mixFrame = [&](long long at, long long next) {
        auto frac = static_cast<float>(position - static_cast<double>(at));
        const float* a = data + at * channels;
        const float* b = data + next * channels;
        float left = a[0] + (b[0] - a[0]) * frac;
        float rightSample = right == 0 ? left : a[right] + (b[right] - a[right]) * frac;
        out[2 * i] += left * gainLeft;
        out[2 * i + 1] += rightSample * gainRight;
    };
    const double beforeLast = end - 1.0;
    while (i < frames) {
        if (audible) {
            // Most of a clip lies short of its last frame, where nothing wraps and the next frame is
            // the following one: that stretch skips the checks below.
            while (i < frames && position >= 0.0 && position < beforeLast) {
                auto at = static_cast<long long>(position);
                mixFrame(at, at + 1);
                position += step;
                ++i;
            }
            if (i == frames) {
                break;
            }
        } else {
            // Unheard: the voice only moves on.
            while (i < frames && position >= 0.0 && position < end) {
                position += step;
                ++i;
            }
            if (i == frames) {
                break;
            }
        }
        if (!Wrap(end, loop)) {
            return false;
        }
        if (audible) {
            auto at = static_cast<long long>(position);
            long long next = at + 1;
            if (next >= length) {
                next = loop ? 0 : at;
            }
            mixFrame(at, next);
        }
        position += step;
        ++i;
    }
    return Wrap(end, loop); // a voice that just stepped past its end is over now, not one mix later
}

} // namespace engine
