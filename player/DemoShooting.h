#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The shot effect of a weapon wearing a rewarded skin; the gun and the HUD reach the one that woke
// last through `myInstance`.
class DemoShooting : public engine::Behaviour {
public:
    // The component that woke last.
    inline static engine::Ref<DemoShooting> myInstance;

    void Awake() override;
};
