#pragma once

#include "content/prefabs/environment/EnvironmentProps.h"
#include "content/prefabs/environment/TerrainShape.h"
#include "engine/math/Color.h"

#include <vector>

namespace hunt::content::prefabs {

// A batch of one kind of prop scattered over a map by the seeded generator.
struct ScatterDesign {
    // What is placed, and how many.
    PropKind kind = PropKind::Rock;
    int count = 0;
    // Random size range (1 = the prop's own size).
    float minScale = 0.8f;
    float maxScale = 1.2f;
    // The ring of the map they are placed in (distance from the centre); the clearing stays open.
    float minRadius = 32.0f;
    float maxRadius = 185.0f;
    // Closest distance to another prop of this batch.
    float spacing = 4.0f;
    // Nothing grows above this height (the bare tops of mountains).
    float maxHeight = 1.0e6f;
};

// The sun of a map, by day and by night (the same environment serves both).
struct SunDesign {
    // Height above the horizon and compass direction the light comes from, in degrees.
    float elevation = 45.0f;
    float azimuth = -30.0f;
    // Colour and brightness of the sunlight.
    engine::Color dayColor{1.0f, 0.96f, 0.88f, 1.0f};
    float dayIntensity = 1.0f;
    // Colour and brightness of the moonlight.
    engine::Color nightColor{0.55f, 0.65f, 0.9f, 1.0f};
    float nightIntensity = 0.25f;
};

// Everything that makes one map's environment: its ground, water, sun and scenery.
struct EnvironmentDesign {
    // The prefab name ("Env_Forest").
    const char* name = "";
    // The ground's shape and tints.
    TerrainDesign terrain;
    // Material asset of the ground and of the river's surface.
    const char* groundMaterial = "";
    const char* waterMaterial = "Mat_Env_Water";
    // The light.
    SunDesign sun;
    // Seed of the layout of the props.
    unsigned layoutSeed = 1;
    // The props, one batch per kind.
    std::vector<ScatterDesign> scatter;
};

} // namespace hunt::content::prefabs
