#pragma once

#include <string>

namespace engine {

// The GLSL ES 3.00 sources of the engine's shader set.
struct GlShaderSources {
    // Meshes (instanced, lit or unlit) and the camera-facing geometry of particles and lines:
    // directional sun + point lights + ambient, texture with offset / scale, vertex colours,
    // emission, fog, and the camera's colour filter.
    static const char* const kSurfaceVertex;
    // The fragment stage for a pass lit by `pointLights` point lights (0 to PassLighting's maximum).
    static std::string SurfaceFragment(int pointLights);
    static const char* const kSurfaceFragmentBody;
    // The sky gradient behind everything, from a full-screen triangle.
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    // Unlit screen-space 2-D (canvases, GUI); text atlases use the red channel as coverage.
    static const char* const k2DVertex;
    static const char* const k2DFragment;
};

} // namespace engine
