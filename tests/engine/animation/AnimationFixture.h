#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>

namespace hunt::test {

// Frames of 1/64 s add up exactly, so animation times and weights compare without slack.
inline constexpr float kAnimationFrame = 1.0f / 64.0f;

// A fresh engine with helpers for clips made in code and exact frame stepping.
class AnimationFixture : public EngineFixture {
protected:
    // A clip asset registered under its own name.
    engine::AnimationClip* Clip(const std::string& name, float length = 1.0f,
                                engine::WrapMode mode = engine::WrapMode::Loop) {
        return engine::Resources::Add(name, std::make_unique<engine::AnimationClip>(name, length, mode));
    }
    // Runs frames of 1/64 s until `seconds` have passed.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 64.0f + 0.5f), kAnimationFrame); }
};

} // namespace hunt::test
