/*
 * Each life-cycle callback reports its stage to At, which lets only the chosen stage through to
 * PerformAction. That runs ActionBody at once or by way of the Delayed routine. Clicks and script
 * calls reach PerformAction without passing At, so the enabled check does not apply to them.
 */
#include "framework/StagedAction.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/WeakCall.h"

namespace KorvelScripts {

void StagedAction::At(EnumActionStages stage, bool needsEnabled) {
    if (enmActionStage != stage || (needsEnabled && OnlyWhileEnabled() && !enabled())) {
        return;
    }
    PerformAction();
}

void StagedAction::Awake() {
    At(EnumActionStages::AtCreation, true);
}

void StagedAction::OnEnable() {
    At(EnumActionStages::WhenEnabled, true);
}

void StagedAction::Start() {
    At(EnumActionStages::AtFirstFrame, true);
    if (enmActionStage != EnumActionStages::OnClick) {
        return;
    }
    if (!_myButton) {
        _myButton = gameObject()->GetComponent<engine::Button>();
    }
    if (_myButton) {
        // Binds PerformAction directly, since FncPerformAction would ignore the click under the
        // OnClick stage.
        _myButton->onClick().AddListener(WeakCall(this, &StagedAction::PerformAction));
    }
}

void StagedAction::OnDisable() {
    At(EnumActionStages::WhenDisabled, false);
}

void StagedAction::OnDestroy() {
    At(EnumActionStages::WhenDestroyed, false);
}

void StagedAction::FncPerformAction() {
    if (enmActionStage == EnumActionStages::CalledViaScript) {
        PerformAction();
    }
}

void StagedAction::PerformAction() {
    // An inactive object does not wait: even with a delay of 2 s the action runs immediately.
    if (isActionDelayed && actionDelay > 0.0f && gameObject()->activeInHierarchy()) {
        StartCoroutine(Delayed());
        return;
    }
    ActionBody();
}

engine::Routine StagedAction::Delayed() {
    if (ignoreTimeScale) {
        co_await engine::WaitRealtime(actionDelay);
    } else {
        co_await engine::Wait(actionDelay);
    }
    ActionBody();
}

} // namespace KorvelScripts
