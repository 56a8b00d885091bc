/*
 * Paints the HUD's pictures pixel by pixel. Crosshair writes straight into a clear texture, while
 * Scope, Dot and Star hand Round a function that decides each pixel from its offset to the centre.
 * Each finished texture goes through Keep, which applies it and stores it in textures_, and a
 * sprite is made on it. The sprites rely on textures this component owns, and each call paints and
 * keeps another one.
 */
#include "content/scenes/HudArt.h"

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <array>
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
    // The centre lies between pixels for an even size: 32 gives 15.5, so offsets run from -15.5 to
    // 15.5 and the picture is symmetric.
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
    // Pixels set so far reach the drawn texture only with Apply.
    texture->Apply();
    // The returned pointer survives growth of the vector, which moves the unique_ptrs and not the
    // textures.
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
        // Around pixel 32 this leaves arms on pixels 6 to 26 and 38 to 58.
        if (d < 6 || d > 26) {
            continue; // the gap in the middle and the open ends
        }
        for (int w = -2; w <= 2; ++w) {
            // Each arm is five pixels wide, three white ones between two of outline.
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
        // Offsets are halves here, so hair covers 2 pixels and thickHair 6. The branches go from
        // the outside in, so the rim wins over the hairs. With a radius of 240.64, r = 237.64
        // gives a rim alpha of 0.7, and the thick hairs start at about 132.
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
        // Opaque up to r = 15, then a one-pixel fade: 15.5 gives 0.5 and 16 gives 0.
        float alpha = engine::Mathf::Clamp01(size * 0.5f - r);
        c = Color(1.0f, 1.0f, 1.0f, alpha);
        return alpha > 0.0f;
    });
    return engine::Sprite::Create(Keep(std::move(texture)));
}

engine::Sprite HudArt::Star() {
    constexpr int size = 128;
    constexpr float kPi = 3.14159265f;
    // A five-pointed star with one point up: ten corners, alternately on the outer and the inner circle.
    const float outer = size * 0.48f;
    const float inner = outer * 0.45f;
    std::array<engine::Vector2, 10> corners;
    for (int k = 0; k < 10; ++k) {
        // Corner 0 is at 90 degrees on the outer circle, corner 1 at 126 on the inner, and so on
        // in steps of 36.
        float angle = kPi * 0.5f + static_cast<float>(k) * kPi / 5.0f;
        float radius = k % 2 == 0 ? outer : inner;
        corners[static_cast<std::size_t>(k)] = {radius * std::cos(angle), radius * std::sin(angle)};
    }
    // Even-odd test: each edge crossed on the way from the point towards +x flips the result. The
    // test of the two y values skips level edges, so the division never meets a zero.
    auto inside = [&corners](float x, float y) {
        bool in = false;
        for (std::size_t a = 0, b = corners.size() - 1; a < corners.size(); b = a++) {
            const engine::Vector2& p = corners[a];
            const engine::Vector2& q = corners[b];
            if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) {
                in = !in;
            }
        }
        return in;
    };
    auto texture = Round(size, [&inside](float dx, float dy, float, Color& c) {
        // Four samples per pixel soften the edges.
        int hits = 0;
        for (float ox : {-0.25f, 0.25f}) {
            for (float oy : {-0.25f, 0.25f}) {
                hits += inside(dx + ox, dy + oy) ? 1 : 0;
            }
        }
        c = Color(1.0f, 1.0f, 1.0f, static_cast<float>(hits) / 4.0f);
        return hits > 0;
    });
    return engine::Sprite::Create(Keep(std::move(texture)));
}

} // namespace hunt::content::scenes
