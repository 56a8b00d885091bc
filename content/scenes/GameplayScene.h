#pragma once

namespace hunt::content::scenes {

// Build index and name of the gameplay scenes: maps played by day load the first, maps played by
// night the second; both are built alike, the selected level's map settings decide the look.
constexpr int kGameplayDayIndex = 3;
constexpr int kGameplayNightIndex = 4;
constexpr const char* kGameplayDayName = "Gameplay_Day";
constexpr const char* kGameplayNightName = "Gameplay_Night";

// Registers the gameplay scenes and the data classes they read. A gameplay scene holds the saved
// progress's manager and the shared audio, the map of the selected level (its environment, or a flat
// ground when the environment is missing) with its ambient sounds, the level orchestrator, the HUD
// and briefing, the briefing's showcase, and one level builder per level set with one level root per
// level (spawn point, creatures, wander areas, patrol and escape routes, escape volumes).
void RegisterGameplayScene();

} // namespace hunt::content::scenes
