#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <string>

namespace engine {
class Text;
}

class Gun;
class machinegun;

namespace KorvelScripts {

// The level briefing: types the level's description letter by letter beside the pass reward, shows
// the continue button when the text is complete and starts play when it is closed. The rig's live
// gun is held for the time of the briefing.
class TextTyper : public engine::Behaviour {
public:
    // Seconds between two letters.
    float letterPause = 0.05f;
    // The typed description.
    engine::Ref<engine::Text> textComp;
    // Shows the level's pass reward.
    engine::Ref<engine::Text> txtReward;
    // The briefing panel.
    engine::Ref<engine::GameObject> Instructions;
    // The touch-controls rig, activated when play starts.
    engine::Ref<engine::GameObject> TouchControlsRig;
    // The continue button.
    engine::Ref<engine::GameObject> button;
    // The message being typed.
    std::string message;
    // The rig's live gun, held during the briefing.
    engine::Ref<Gun> activeGun;
    // The rig's machine gun, held during the briefing.
    engine::Ref<machinegun> activemachineGun;

    // Starts typing `str` and opens the briefing with the pass reward.
    void Messenger(const std::string& str);
    // Takes the rig's weapon from the orchestrator and holds the live gun during the briefing.
    void FncStart();
    // Closes the briefing and starts play.
    void DeActive();

private:
    // Types `message` into `textComp`, one letter per frame and pause.
    engine::Routine TypeText();
};

} // namespace KorvelScripts
