#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class FPSController;

namespace hunt::content::scenes {

// The alternative guns' test scene's binding of the touch controls to the weapons that no game code
// drives: "Mouse X"/"Mouse Y" look, "Fire1" held fires the weapon in hand, "Fire2" zooms, the scroll
// wheel changes the zoom level, R or "Reload" reloads and Q takes the next weapon (the data-driven
// weapon's skin switch is told the equipped skin when it comes to hand). The scene counts as a
// played level while the bench lives, and a label names the weapon in hand with its rounds.
class AlternativeGunsBench : public engine::Behaviour {
public:
    // The weapons in the order Q goes through them (gun components or the data-driven weapon).
    std::vector<engine::Ref<engine::Behaviour>> weapons;
    // The rig's first-person controller, which takes the look.
    engine::Ref<FPSController> controller;
    // Index of the weapon in hand.
    int selected = 0;

    // Takes weapon `index` in hand and puts the others away.
    void Select(int index);
    // The weapon in hand.
    engine::Behaviour* Current() const;
    // The label's text: the weapon in hand and its rounds.
    std::string Status() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    bool levelWasPlaying_ = false;
};

} // namespace hunt::content::scenes
