#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace KorvelScripts {

// A wall that animates while the player stands in front of it: its animator runs for 4.4 s when the
// player enters the trigger and stops, with the wall put back, when the player leaves.
class WallAnimation : public engine::Behaviour {
public:
    // How long one entry animates the wall.
    static constexpr float kAnimationSeconds = 4.4f;

    engine::Ref<engine::GameObject> wall;
    engine::Vector3 startingPosition;
    engine::Ref<engine::Animator> anim;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    engine::Routine StopLater();
    void Animate(bool on);
};

} // namespace KorvelScripts
