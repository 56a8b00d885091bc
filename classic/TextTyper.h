#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

class Gun;
class LevelManager;

namespace classic {

// The classic mission's briefing: types the mission text letter by letter over the cut-scene animal,
// shows the start button once the text is complete, and starts the hunt when it is pressed.
class TextTyper : public engine::Behaviour {
public:
    // Seconds between letters (after one frame each).
    float letterPause = 0.05f;
    // The briefing label; starts empty.
    engine::Ref<engine::Text> textComp;
    // The briefing panel.
    engine::Ref<engine::GameObject> Instructions;
    engine::Ref<engine::GameObject> CutScene;
    // The touch-controls rig.
    engine::Ref<engine::GameObject> TouchControls;
    // An image whose canvas stops taking touches when the hunt starts.
    engine::Ref<engine::Image> Dimg;
    engine::Ref<engine::GameObject> timer;
    // The start button.
    engine::Ref<engine::GameObject> button;
    // Waiting for the text to complete.
    bool once = false;
    // The text being typed.
    std::string message;
    engine::Ref<Gun> activeGun;
    engine::Ref<LevelManager> levelManager;
    // The hunt has started.
    inline static bool chkTrue = false;

    TextTyper();
    // Starts typing `text` and shows the briefing.
    void Messenger(const std::string& text);
    // The start button: the hunt begins.
    void DeActive();

    void Start() override;
    void Update() override;
};

} // namespace classic
