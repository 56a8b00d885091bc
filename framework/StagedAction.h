#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/EnumActionStages.h"

namespace engine {
class Button;
}

namespace KorvelScripts {

// The shared pattern of the action components: the action fires at the chosen moment of the
// object's life (or on a click of the object's button, or only when called), at once or after a
// delay in scaled or real time.
class StagedAction : public engine::Behaviour {
public:
    // When the action fires.
    EnumActionStages enmActionStage = EnumActionStages::None;
    // Delayed action: wait `actionDelay` seconds first (real time with `ignoreTimeScale`).
    bool isActionDelayed = false;
    float actionDelay = 0.0f;
    bool ignoreTimeScale = false;
    // The button of OnClick; its own object's when unset (found on first use).
    engine::Ref<engine::Button> _myButton;

    // Runs the action only when the stage is CalledViaScript.
    void FncPerformAction();
    // Runs the action now or after its delay.
    virtual void PerformAction();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // What the action does.
    virtual void ActionBody() = 0;
    // Whether the creation, enable and first-frame moments need the component itself enabled.
    virtual bool OnlyWhileEnabled() const { return false; }

private:
    void At(EnumActionStages stage, bool needsEnabled);
    engine::Routine Delayed();
};

} // namespace KorvelScripts
