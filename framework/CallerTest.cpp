/*
 * Registers two logging calls with CallbackTest, one in its single callback slot and one in the
 * shared list, and removes the list entry on destruction.
 */
#include "framework/CallerTest.h"

#include "engine/core/Log.h"
#include "framework/CallbackTest.h"

namespace KorvelScripts {

void CallerTest::Start() {
    // The lambdas hold a Ref and test it, since they can be called after this object is gone.
    engine::Ref<CallerTest> self(this);
    if (callbackTest) {
        callbackTest->DelCallbackFunction = [self] {
            if (self) {
                self->DelCall();
            }
        };
    }
    actionListener_ = CallbackTest::ActionCallbackFunction().AddListener([self] {
        if (self) {
            self->ActionCall();
        }
    });
}

void CallerTest::OnDestroy() {
    if (actionListener_ != 0) {
        CallbackTest::ActionCallbackFunction().RemoveListener(actionListener_);
        actionListener_ = 0;
    }
}

void CallerTest::DelCall() {
    engine::Log::Info("----------------------DelCall()");
}

void CallerTest::ActionCall() {
    engine::Log::Info("----------------------ActionCall()");
}

} // namespace KorvelScripts
