#pragma once

#include <string>
#include <vector>

namespace hunt::content::prefabs {

// Registers the maps' ambient sound objects: "Sfx_ForestAmbience", "Sfx_NightCrickets",
// "Sfx_SavannaWind", "Sfx_MountainWind" and "Sfx_River". Each is a root object with a looping 2-D
// audio source holding the synthesised clip of the same name, routed to the game-effects mixer group
// (the sounds asset's OtherSfxMixer, silenced with the game's effects while paused). A gameplay
// scene's ambient sound handler copies clip, volume and pitch from the one its map names.
void RegisterSoundPrefabs();

// The names of the sound prefabs, in registration order.
std::vector<std::string> SoundPrefabNames();

} // namespace hunt::content::prefabs
