#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace KorvelScripts {

// Keeps its object, and runs its event list, only in debug builds.
class DebugBuildOnly : public engine::Behaviour {
public:
    // Hide the object at its first frame even in a debug build.
    bool isHideOnStart = false;
    // Seconds before the event list runs.
    float actionDelay = 0.0f;
    engine::EventList<> eventStack;

    // The object is shown exactly in debug builds (bound from scene events).
    void HideButtonIfNotDebugBuild();

    void OnEnable() override;
    void Start() override;

private:
    // Outside a debug build the object goes off; inside, the event list runs (after the delay).
    void Check();
};

} // namespace KorvelScripts
