#pragma once

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace hunt::test {

// A headless engine with an ear at the origin and helpers to hear what the frame loop mixes.
class AudioTestFixture : public EngineFixture {
protected:
    // Which side of the stereo mix to measure.
    enum class Side { Left, Right, Both };

    engine::AudioSystem& audio() { return engine().Get<engine::AudioSystem>(); }

    // A listener on its own object at `position`.
    engine::AudioListener* AddListener(const engine::Vector3& position = {},
                                       const std::string& name = "Ear") {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<engine::AudioListener>();
    }

    // A mono clip holding one value throughout: its mix level is exactly that value times the gains.
    engine::AudioClip* ConstantClip(const std::string& name, float seconds, float value = 0.5f,
                                    int frequency = engine::AudioSystem::SampleRate) {
        auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(frequency)));
        return engine::Resources::Add(
            name, engine::AudioClip::Create(name, std::vector<float>(frames, value), 1, frequency));
    }

    // A source on its own object; playOnAwake is off so tests decide when it plays.
    engine::AudioSource* AddSource(engine::AudioClip* clip, const engine::Vector3& position = {},
                                   const std::string& name = "Speaker") {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        return source;
    }

    // What the frame loop mixes over `seconds` of 1/60 s frames (interleaved stereo).
    std::vector<float> Listen(float seconds) {
        audio().SetCapturing(true);
        audio().ClearCapture();
        Seconds(seconds);
        std::vector<float> out = audio().captured();
        audio().ClearCapture();
        return out;
    }

    static float Sample(const std::vector<float>& mix, std::size_t frame, Side side) {
        float l = mix[frame * 2];
        float r = mix[frame * 2 + 1];
        return side == Side::Left ? l : side == Side::Right ? r : std::max(std::abs(l), std::abs(r));
    }

    // Root mean square over frames [from, to) of one side (or the louder one of each frame).
    static float Rms(const std::vector<float>& mix, Side side = Side::Both, std::size_t from = 0,
                     std::size_t to = static_cast<std::size_t>(-1)) {
        to = std::min(to, mix.size() / 2);
        if (to <= from) {
            return 0.0f;
        }
        double sum = 0.0;
        for (std::size_t f = from; f < to; ++f) {
            double s = Sample(mix, f, side);
            sum += s * s;
        }
        return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
    }

    // Largest absolute sample of the mix.
    static float Peak(const std::vector<float>& mix) {
        float peak = 0.0f;
        for (float s : mix) {
            peak = std::max(peak, std::abs(s));
        }
        return peak;
    }

    // Number of frames up to and including the last one that is not silent.
    static std::size_t AudibleFrames(const std::vector<float>& mix) {
        for (std::size_t f = mix.size() / 2; f > 0; --f) {
            if (mix[f * 2 - 2] != 0.0f || mix[f * 2 - 1] != 0.0f) {
                return f;
            }
        }
        return 0;
    }
};

} // namespace hunt::test
