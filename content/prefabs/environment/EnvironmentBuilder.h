#pragma once

#include "content/prefabs/environment/EnvironmentDesign.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace hunt::content::prefabs {

// Builds a map's environment from its design: the root named after the design, holding "Terrain"
// (height-field mesh and collider, layer "Ground", tag "Ground"), "Water" when the map has a river
// (layer "Water", tag "Water", a trigger so shots find it and feet wade through), "Sun" (a
// directional light with its day and night looks) and the props under "Trees", "Rocks" and "Plants".
class EnvironmentBuilder {
public:
    // The environment's root, at the origin.
    static engine::GameObject* Build(const EnvironmentDesign& design);

private:
    static void BuildTerrain(const EnvironmentDesign& design, const TerrainShape& shape,
                             engine::Transform* root);
    static void BuildWater(const EnvironmentDesign& design, engine::Transform* root);
    static void BuildSun(const SunDesign& sun, engine::Transform* root);
    static void Scatter(const EnvironmentDesign& design, const TerrainShape& shape, engine::Transform* root);
};

} // namespace hunt::content::prefabs
