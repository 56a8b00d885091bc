#pragma once

#include "engine/core/EventList.h"
#include "framework/StagedAction.h"
#include "framework/StructEnableDisableGos.h"

#include <string>
#include <vector>

namespace KorvelScripts {

// Switches a designer's set of objects, canvases and canvas groups at a chosen moment, then runs
// its event list.
class EnableDisableGos : public StagedAction {
public:
    // Editor only.
    bool ShowCustomInspector = true;
    std::vector<StructEnableDisableGos> sttEnableDisableGos;
    // Run after the switch.
    engine::EventList<> ultEvents;
    // Invoked by nothing.
    engine::EventList<> unityEvents;
    engine::EventList<std::string> stringEvents;

    // The switch applied to every entry, without stopping at a failing one (nothing calls it).
    void EnableDisable();

protected:
    void ActionBody() override;
};

} // namespace KorvelScripts
