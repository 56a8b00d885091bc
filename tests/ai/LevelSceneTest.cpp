// The level-flow tests' scene harness (orchestrator, HUD, briefing and level builder), built into this
// program as well: creatures report their kills and fails to the real level flow.
#include "tests/levels/LevelSceneTest.cpp"
