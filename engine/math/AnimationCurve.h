#pragma once

#include "engine/math/Keyframe.h"

#include <initializer_list>
#include <vector>

namespace engine {

// How time continues past the end of an AnimationCurve or an animation clip. One set of values serves
// both, so data files and game code name them alike; curves treat every mode but Loop and PingPong as Clamp.
enum class WrapMode {
    Default = 0,     // a clip: use the player's mode; a curve: Clamp
    Once = 1,        // a clip stops at its end
    Clamp = 1,       // hold the first or last value (the same value as Once)
    Loop = 2,        // repeat
    PingPong = 4,    // repeat, every other time backwards
    ClampForever = 8 // a clip keeps playing its last frame
};

// A function of time given by keys: cubic Hermite segments between keys, using each key's tangents.
// Keys are kept sorted by time, at most one per time.
class AnimationCurve {
public:
    // A curve with no keys (evaluates to 0).
    AnimationCurve() = default;
    // A curve through the given keys (sorted here; later keys at an existing time are dropped).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The keys, sorted by time.
    const std::vector<Keyframe>& keys() const { return keys_; }
    // Replaces all keys (sorted here; later keys at an existing time are dropped).
    void SetKeys(std::vector<Keyframe> keys);
    // Number of keys.
    int length() const { return static_cast<int>(keys_.size()); }
    // The key at `index`; throws std::out_of_range past the end.
    const Keyframe& operator[](int index) const;
    // Inserts a key in time order; returns its index, or -1 when a key already exists at that time.
    int AddKey(const Keyframe& key);
    // Inserts a key with flat tangents; returns its index, or -1 when a key already exists at that time.
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    // Replaces the key at `index` (re-sorting); returns its new index, or -1 when the index is out of range
    // or another key already sits at the new time.
    int MoveKey(int index, const Keyframe& key);
    // Removes the key at `index`; does nothing when out of range.
    void RemoveKey(int index);

    // The curve's value at `time`: 0 without keys, the single value with one key.
    float Evaluate(float time) const;
    // The same value, looking first at key segment `segment` (ending at that key) and the one after it:
    // callers sampling at steadily moving times keep it between calls and skip the search. Any value is a
    // safe start; it is left at the segment used.
    float Evaluate(float time, int& segment) const;

    // What happens before the first key and after the last one (Clamp by default).
    WrapMode preWrapMode() const { return preWrapMode_; }
    void SetPreWrapMode(WrapMode mode) { preWrapMode_ = mode; }
    WrapMode postWrapMode() const { return postWrapMode_; }
    void SetPostWrapMode(WrapMode mode) { postWrapMode_ = mode; }

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-shaped curve from (timeStart, valueStart) to (timeEnd, valueEnd) with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A constant `value` between timeStart and timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

private:
    // `time` mapped into the keyed range by the wrap modes.
    float WrapTime(float time) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrapMode_ = WrapMode::Clamp;
    WrapMode postWrapMode_ = WrapMode::Clamp;
};

} // namespace engine
