#include "content/prefabs/environment/TerrainShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hunt::content::prefabs {
namespace {

// 0 below `edge0`, 1 above `edge1`, a smooth S between.
float SmoothEdge(float edge0, float edge1, float value) {
    if (edge1 <= edge0) {
        return value < edge0 ? 0.0f : 1.0f;
    }
    float t = std::clamp((value - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A repeatable pseudo-random value 0..1 for one lattice point of the noise.
float Lattice(int x, int z, unsigned seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

float TerrainShape::Noise(float x, float z, unsigned seed) const {
    // Smooth value noise: lattice values blended with an S curve in both directions.
    float fx = std::floor(x);
    float fz = std::floor(z);
    int ix = static_cast<int>(fx);
    int iz = static_cast<int>(fz);
    float tx = x - fx;
    float tz = z - fz;
    tx = tx * tx * (3.0f - 2.0f * tx);
    tz = tz * tz * (3.0f - 2.0f * tz);
    float a = Lattice(ix, iz, seed);
    float b = Lattice(ix + 1, iz, seed);
    float c = Lattice(ix, iz + 1, seed);
    float d = Lattice(ix + 1, iz + 1, seed);
    float near = a + (b - a) * tx;
    float far = c + (d - c) * tx;
    return near + (far - near) * tz;
}

float TerrainShape::Hills(float x, float z) const {
    float wavelength = std::max(1.0f, design_.hillWavelength);
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < std::max(1, design_.octaves); ++octave) {
        float n = Noise(x / wavelength, z / wavelength, design_.seed + static_cast<unsigned>(octave) * 101u);
        if (design_.ridged) {
            n = 1.0f - std::fabs(2.0f * n - 1.0f);
        }
        sum += n * weight;
        total += weight;
        weight *= 0.5f;
        wavelength *= 0.5f;
    }
    return design_.hillHeight * sum / total;
}

float TerrainShape::RiverDistance(float x, float z) const {
    const RiverDesign& river = design_.river;
    if (!river.present) {
        return 1.0e6f;
    }
    float wavelength = std::max(1.0f, river.wavelength);
    float centre = river.x + river.meander * std::sin(z * 2.0f * 3.14159265f / wavelength);
    return std::fabs(x - centre);
}

float TerrainShape::Height(float x, float z) const {
    float radius = std::sqrt(x * x + z * z);
    // Hills rise out of the flat clearing (height 0).
    float height = Hills(x, z) *
                   SmoothEdge(design_.clearingRadius, design_.clearingRadius + design_.clearingBlend, radius);
    // The rim grows towards the edge of the square map (measured with rounded corners, so that it
    // has no crease along the diagonals).
    float half = design_.size * 0.5f;
    float x4 = x * x * x * x;
    float z4 = z * z * z * z;
    float edge = std::sqrt(std::sqrt(x4 + z4));
    height += design_.rimHeight * SmoothEdge(design_.rimStart, half, edge);
    const RiverDesign& river = design_.river;
    if (river.present) {
        // The river comes out of the hills: its channel fades where the rim rises, so that it
        // never opens a gap in the map's edge.
        float carve = 1.0f - SmoothEdge(design_.rimStart - 20.0f, design_.rimStart + 10.0f, std::fabs(z));
        float bed = river.waterLevel - river.depth;
        float dry = SmoothEdge(river.halfWidth, river.halfWidth + river.bank, RiverDistance(x, z));
        float carved = bed + (height - bed) * dry;
        height += (carved - height) * carve;
    }
    return height;
}

engine::Color TerrainShape::Tint(float x, float z) const {
    const float step = 2.0f;
    float dx = Height(x + step, z) - Height(x - step, z);
    float dz = Height(x, z + step) - Height(x, z - step);
    float slope = std::sqrt(dx * dx + dz * dz) / (2.0f * step); // rise over run
    float height = Height(x, z);
    engine::Color tint = Mix(design_.groundTint, design_.steepTint, SmoothEdge(0.35f, 0.9f, slope));
    tint = Mix(tint, design_.snowTint,
               SmoothEdge(design_.snowLine, design_.snowLine + design_.snowBlend, height) *
                   (1.0f - SmoothEdge(0.7f, 1.4f, slope)));
    if (design_.river.present) {
        const RiverDesign& river = design_.river;
        float wet =
            (1.0f - SmoothEdge(river.halfWidth, river.halfWidth + river.bank + 2.0f, RiverDistance(x, z))) *
            (1.0f - SmoothEdge(river.waterLevel + 0.5f, river.waterLevel + 2.5f, height));
        tint = Mix(tint, design_.bankTint, wet);
    }
    tint.a = 1.0f;
    return tint;
}

} // namespace hunt::content::prefabs
