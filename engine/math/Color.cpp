/*
 * Converts colours between gamma and linear encoding, and between RGB and HSV.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

Color Color::linear() const {
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    s = Mathf::Clamp01(s);
    if (!hdr) {
        v = Mathf::Clamp01(v);
    }
    // Six sectors around the hue circle; within each, one component ramps while the others hold.
    float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
    // The clamp keeps the index valid even if rounding brings sector up to 6.
    int index = Mathf::Clamp(static_cast<int>(std::floor(sector)), 0, 5);
    float f = sector - static_cast<float>(index);
    // Here p is the low component, q falls and t rises across the sector. Hue 1/12 with full s and
    // v gives f = 0.5 and (1, 0.5, 0).
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (index) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float max = rgb.maxColorComponent();
    float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == rgb.r) {
        sector = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    // Red's sector is negative when blue exceeds green: (1, 0, 0.5) gives -0.5, which wraps to a
    // hue of about 0.917.
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
    // Rounding can lift a tiny negative hue to 1, which is the same hue as 0.
    if (h >= 1.0f) {
        h = 0.0f;
    }
}

} // namespace engine
