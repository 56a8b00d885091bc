#pragma once

#include "engine/math/Color.h"

namespace hunt::content::prefabs {

// A river winding through a map along Z: a channel carved into the ground and filled with water.
struct RiverDesign {
    // Whether the map has one.
    bool present = false;
    // Where its centre line runs across X, how far it swings to each side and over what length of Z.
    float x = 0.0f;
    float meander = 0.0f;
    float wavelength = 200.0f;
    // Half the width of the water, and the width of the bank sloping down to it.
    float halfWidth = 5.0f;
    float bank = 6.0f;
    // The water surface's height and how far the bed lies below it.
    float waterLevel = -0.6f;
    float depth = 1.5f;
};

// The ground of a map, centred on the origin: noise hills, a flat clearing in the middle where levels
// place the player and the creatures, a rim of high ground hiding the map's edge, an optional river,
// and the tints painted on the ground's vertices.
struct TerrainDesign {
    // Side of the square map, and samples per side of its height field.
    float size = 400.0f;
    int resolution = 81;
    // Seed, height and feature size of the hills; ridged hills fold the noise into sharp crests.
    unsigned seed = 1;
    float hillHeight = 6.0f;
    float hillWavelength = 90.0f;
    int octaves = 3;
    bool ridged = false;
    // High ground rising from `rimStart` (distance from the centre) to the edge.
    float rimHeight = 20.0f;
    float rimStart = 140.0f;
    // The flat clearing (at height 0) and the distance over which the hills rise beyond it. Flat a
    // little beyond the 25 that levels use, so that the ground's cells crossing its edge stay level.
    float clearingRadius = 30.0f;
    float clearingBlend = 20.0f;
    // The river, if the map has one.
    RiverDesign river;
    // Tint of ordinary ground, of steep ground, of ground above the snow line, and of the river's
    // banks (multiplied with the ground's texture, so white leaves it as it is).
    engine::Color groundTint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color steepTint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color snowTint{1.0f, 1.0f, 1.0f, 1.0f};
    float snowLine = 1.0e6f;
    float snowBlend = 6.0f;
    engine::Color bankTint{1.0f, 1.0f, 1.0f, 1.0f};
};

// The height and ground tint of a terrain design at any point of the map (map coordinates: the
// centre at 0, 0). The same design always gives the same ground.
class TerrainShape {
public:
    // The shape of `design`.
    explicit TerrainShape(const TerrainDesign& design) : design_(design) {}

    // Ground height at (x, z).
    float Height(float x, float z) const;
    // Distance from (x, z) to the river's centre line (very far on maps without a river).
    float RiverDistance(float x, float z) const;
    // The vertex tint of the ground at (x, z).
    engine::Color Tint(float x, float z) const;
    // The design.
    const TerrainDesign& design() const { return design_; }

private:
    float Hills(float x, float z) const;
    float Noise(float x, float z, unsigned seed) const;

    TerrainDesign design_;
};

} // namespace hunt::content::prefabs
