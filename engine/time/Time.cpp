/*
 * Static access to the clock of the current engine. The state is looked up on each call, so
 * nothing is kept here between calls. Times held in double are narrowed to float on return, which
 * costs precision as they grow.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {
namespace {
TimeState& State() { return Engine::current().time(); }
} // namespace

float Time::time() { return static_cast<float>(State().time); }
float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtime); }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return State().timeScale; }
// A negative scale is stored as 0, so game time cannot run backwards.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
// The lower bound keeps the step above zero.
void Time::SetFixedDeltaTime(float step) { State().fixedDeltaTime = std::max(0.0001f, step); }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(0.001f, seconds); }
int Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }

} // namespace engine
