#pragma once

namespace hunt::content::prefabs {

// The physics layers creatures live on. Hit zones sit on the layer of their creature's kind, so that
// shots and designers' masks can tell them apart; a creature's own character controller and attack
// zone sit on the engine's "Ignore Raycast" layer, so that a shot passes through them to the hit
// zones inside.
struct CreatureLayers {
    // Terrain and ground pieces (shots there show the ground effect by tag).
    static constexpr int Ground = 8;
    // Hit zones of grazers, small game and birds.
    static constexpr int Animal = 9;
    // Hit zones of predators.
    static constexpr int Enemy = 10;
    // Hit zones of dinosaurs.
    static constexpr int Dinosaur = 11;
    // The engine's built-in layer that default ray casts skip.
    static constexpr int IgnoreRaycast = 2;

    // Names the layers above for the current engine.
    static void NameLayers();
    // The hit-zone layer of a creature tagged `tag` ("Animal", "Enemy" or "Dinosaur").
    static int ZoneLayerForTag(const char* tag);
};

} // namespace hunt::content::prefabs
