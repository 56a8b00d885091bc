#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

// A volume that releases its deer one by one, every 5 s from the last to the second, and ends the
// classic mission when a target animal reaches it.
class GameOverTrigger10 : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> deers;
    int i = 1;

    GameOverTrigger10();
    // Activates the next deer.
    void Release();

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
