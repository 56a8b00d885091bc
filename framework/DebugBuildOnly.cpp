/*
 * Switches its object off outside debug builds and otherwise invokes an event list, at once or
 * after a delay. OnEnable and Start both go through Check.
 */
#include "framework/DebugBuildOnly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/RoutineRunner.h"

namespace KorvelScripts {

void DebugBuildOnly::OnEnable() {
    Check();
}

void DebugBuildOnly::Start() {
    Check();
    if (isHideOnStart) {
        gameObject()->SetActive(false);
    }
}

void DebugBuildOnly::Check() {
    if (!engine::Log::isDebugBuild()) {
        gameObject()->SetActive(false);
        return;
    }
    if (actionDelay > 0.0f) {
        // The component may be gone when the delay ends, so the Ref is tested before the list
        // runs.
        engine::Ref<DebugBuildOnly> self(this);
        engine::RoutineRunner::CallDelayed(
            actionDelay,
            [self] {
                if (DebugBuildOnly* debug = self.get()) {
                    debug->eventStack.Invoke();
                }
            },
            engine::Segment::Update, gameObject());
    } else {
        eventStack.Invoke();
    }
}

void DebugBuildOnly::HideButtonIfNotDebugBuild() {
    gameObject()->SetActive(engine::Log::isDebugBuild());
}

} // namespace KorvelScripts
