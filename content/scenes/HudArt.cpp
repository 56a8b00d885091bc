#include "content/scenes/HudArt.h"

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"

#include <cmath>

namespace hunt::content::scenes {
namespace {

using engine::Color;

const Color kClear(0.0f, 0.0f, 0.0f, 0.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);

// A square texture of `size` whose pixels `paint` colours from their offset (dx, dy) and distance r
// from the centre; pixels it leaves alone stay clear.
template <class Paint>
std::unique_ptr<engine::Texture2D> Round(int size, Paint paint) {
    auto texture = std::make_unique<engine::Texture2D>(size, size, kClear);
    const float centre = static_cast<float>(size - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(x) - centre;
            float dy = static_cast<float>(y) - centre;
            Color c;
            if (paint(dx, dy, std::sqrt(dx * dx + dy * dy), c)) {
                texture->SetPixel(x, y, c);
            }
        }
    }
    return texture;
}

} // namespace

engine::Texture2D* HudArt::Keep(std::unique_ptr<engine::Texture2D> texture) {
    texture->Apply();
    textures_.push_back(std::move(texture));
    return textures_.back().get();
}

engine::Sprite HudArt::Crosshair() {
    constexpr int size = 64;
    constexpr int half = size / 2;
    auto texture = std::make_unique<engine::Texture2D>(size, size, kClear);
    const Color outline(0.0f, 0.0f, 0.0f, 0.6f);
    for (int i = 0; i < size; ++i) {
        int d = std::abs(i - half);
        if (d < 6 || d > 26) {
            continue; // the gap in the middle and the open ends
        }
        for (int w = -2; w <= 2; ++w) {
            const Color& c = std::abs(w) <= 1 ? Color::white : outline;
            texture->SetPixel(i, half + w, c);
            texture->SetPixel(half + w, i, c);
        }
    }
    return engine::Sprite::Create(Keep(std::move(texture)));
}

engine::Sprite HudArt::Scope() {
    constexpr int size = 512;
    const float radius = size * 0.47f;
    auto texture = Round(size, [radius](float dx, float dy, float r, Color& c) {
        bool hair = std::fabs(dx) < 1.0f || std::fabs(dy) < 1.0f;
        bool thickHair = std::fabs(dx) < 3.0f || std::fabs(dy) < 3.0f;
        if (r > radius) {
            c = kBlack;
        } else if (r > radius - 6.0f) {
            // A soft dark rim inside the tube.
            c = Color(0.0f, 0.0f, 0.0f, 0.4f + 0.6f * (r - (radius - 6.0f)) / 6.0f);
        } else if ((hair && r > 8.0f) || (thickHair && r > radius * 0.55f)) {
            // Fine hairs, thicker towards the rim.
            c = kBlack;
        } else {
            return false;
        }
        return true;
    });
    return engine::Sprite::Create(Keep(std::move(texture)));
}

engine::Sprite HudArt::Dot() {
    constexpr int size = 32;
    auto texture = Round(size, [](float, float, float r, Color& c) {
        float alpha = engine::Mathf::Clamp01(size * 0.5f - r);
        c = Color(1.0f, 1.0f, 1.0f, alpha);
        return alpha > 0.0f;
    });
    return engine::Sprite::Create(Keep(std::move(texture)));
}

engine::Sprite HudArt::Star() {
    constexpr int size = 128;
    constexpr float kPi = 3.14159265f;
    // A five-pointed star: a point is inside when its distance from the centre is below the outline's
    // radius at its angle, which swings between the inner and the outer radius five times a turn.
    auto texture = Round(size, [kPi](float dx, float dy, float r, Color& c) {
        float angle = std::atan2(dx, dy);
        float swing = std::fabs(std::fmod(angle * 5.0f / (2.0f * kPi) + 10.5f, 1.0f) - 0.5f) * 2.0f;
        float edge = size * (0.22f + 0.26f * swing);
        float alpha = engine::Mathf::Clamp01(edge - r);
        c = Color(1.0f, 1.0f, 1.0f, alpha);
        return alpha > 0.0f;
    });
    return engine::Sprite::Create(Keep(std::move(texture)));
}

} // namespace hunt::content::scenes
