#pragma once

namespace hunt::content::scenes {

// The classic hunting scene: build index and the name the classic loading screen loads it by.
constexpr int kClassicHuntIndex = 8;
constexpr const char* kClassicHuntName = "deer hunting 1";

// Registers the classic hunting scene: the mission controller with its twenty missions (one level object
// with its animals, one rig pose and one time limit each), the briefing, countdown and end flow with
// their screens, the cut-scene animals, the older animals' waypoint route, the kit's wind, the jeep and
// the snow follower, and the level orchestrator with the HUD that the newer fail flow ends a mission
// through.
void RegisterClassicHuntScene();

// The saved progress's manager, loading the progress when nothing loaded it yet in this run.
void BuildClassicState();

} // namespace hunt::content::scenes
