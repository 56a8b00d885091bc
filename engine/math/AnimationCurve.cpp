/*
 * Stores and samples a function of time given by keys. SetKeys and AddKey, which the constructors
 * and MoveKey go through, keep key times finite and strictly ascending; the binary searches and
 * Hermite's division by the key span depend on that. Sampling maps the time into the keyed range
 * with WrapTime, finds the segment around it and interpolates with Hermite. The two Evaluate
 * overloads differ in how they find that segment.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// `time` mapped into [start, start + length] by one wrap mode.
float Wrap(WrapMode mode, float time, float start, float length) {
    // Repeat and PingPong count from zero, so start is subtracted and added back. With keys from 1
    // to 3, time 3.5 becomes 1.5 when looping and 2.5 when ping-ponging.
    switch (mode) {
    case WrapMode::Loop:
        return start + Mathf::Repeat(time - start, length);
    case WrapMode::PingPong:
        return start + Mathf::PingPong(time - start, length);
    case WrapMode::Default:
    case WrapMode::Clamp:
    case WrapMode::ClampForever:
        break;
    }
    return Mathf::Clamp(time, start, start + length);
}

// Cubic Hermite interpolation between two keys at `time` inside [a.time, b.time].
inline float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    // A non-finite tangent would spoil the weighted sum below, so the segment holds a's value
    // until b's time.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return time >= b.time ? b.value : a.value; // a stepped segment
    }
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. Flat
    // keys (0, 0) and (2, 10) at time 0.5 give s = 0.25, h01 = 0.15625 and the value 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // This must come before the sort: NaN compares false with everything and would break the
    // ordering that stable_sort requires.
    std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time); });
    // Stability keeps keys of equal time in the order given, so unique retains the first of them.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    auto sameTime = [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; };
    keys.erase(std::unique(keys.begin(), keys.end(), sameTime), keys.end());
    keys_ = std::move(keys);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    if (index < 0 || index >= length()) {
        throw std::out_of_range("AnimationCurve key " + std::to_string(index) + " of " +
                                std::to_string(length()));
    }
    return keys_[static_cast<std::size_t>(index)];
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) {
        return -1;
    }
    // The first key not earlier than the new one is both the only possible duplicate and the
    // insertion point.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (it != keys_.end() && it->time == key.time) {
        return -1;
    }
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) {
        return -1;
    }
    Keyframe old = keys_[static_cast<std::size_t>(index)];
    // Removing first lets a key keep its own time without counting as a duplicate. If AddKey
    // refuses the new key, the old one returns to its former place.
    RemoveKey(index);
    int moved = AddKey(key);
    if (moved < 0) {
        AddKey(old);
    }
    return moved;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) {
        keys_.erase(keys_.begin() + index);
    }
}

// Needs at least one key. A time exactly on the last key is returned unchanged, so a looping curve
// still yields its last value there.
float AnimationCurve::WrapTime(float time) const {
    float start = keys_.front().time;
    float end = keys_.back().time;
    if (time < start) {
        return Wrap(preWrapMode_, time, start, end - start);
    }
    if (time > end) {
        return Wrap(postWrapMode_, time, start, end - start);
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (keys_.size() == 1 || std::isnan(time)) {
        return keys_.front().value;
    }
    time = WrapTime(time);
    // The segment whose end is the first key after `time` (the last segment at the very end).
    auto after = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0.0f}, EarlierThan);
    // With keys at 0, 1 and 2, time 1 gives index 2, the segment from 1 to 2. Time 2 finds no
    // later key, and the clamp brings 3 back to 2.
    auto index = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(after - keys_.begin(), 1, length() - 1));
    return Hermite(keys_[index - 1], keys_[index], time);
}

// Tries the hinted segment, then the next, and only then searches. With fewer than two keys or a
// NaN time, the hint is left untouched.
float AnimationCurve::Evaluate(float time, int& segment) const {
    const std::size_t count = keys_.size();
    if (count < 2 || std::isnan(time)) {
        return count == 0 ? 0.0f : keys_.front().value;
    }
    const Keyframe* k = keys_.data();
    const std::size_t last = count - 1;
    if (time < k[0].time || time > k[last].time) {
        time = WrapTime(time);
    }
    // The segment the search in Evaluate(time) picks: the first key after `time` ends it, clamped to the
    // first and last segments. A negative hint turns into a huge index here, which no segment has.
    auto holds = [&](std::size_t i) {
        return i >= 1 && i <= last && (i == 1 || k[i - 1].time <= time) && (i == last || time < k[i].time);
    };
    auto s = static_cast<std::size_t>(segment);
    if (!holds(s)) {
        // A hint of -1 wraps round to 0 here, which the lower limit in holds rejects.
        if (holds(s + 1)) {
            ++s;
        } else {
            auto after = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0.0f}, EarlierThan);
            s = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(after - keys_.begin(), 1, length() - 1));
        }
        segment = static_cast<int>(s);
    }
    return Hermite(k[s - 1], k[s], time);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe{timeStart, valueStart}};
    }
    // Giving both keys the line's own slope makes the Hermite cubic collapse to that line. Equal
    // times returned earlier because they would divide by zero.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe{timeStart, valueStart, slope, slope},
                          Keyframe{timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe{timeStart, valueStart}};
    }
    return AnimationCurve{Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    // With equal times, SetKeys drops the second key and one remains.
    return AnimationCurve{Keyframe{timeStart, value}, Keyframe{timeEnd, value}};
}

} // namespace engine
