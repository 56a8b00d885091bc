/*
 * Fires a callback held by the object and then a list shared by all copies, from one coroutine.
 */
#include "framework/CallbackTest.h"

namespace KorvelScripts {

// The list is built on the first call, so listeners can register before any CallbackTest exists.
engine::EventList<>& CallbackTest::ActionCallbackFunction() {
    static engine::EventList<> list;
    return list;
}

void CallbackTest::Start() {
    StartCoroutine(CallBoth());
}

engine::Routine CallbackTest::CallBoth() {
    co_await engine::Wait(kDelegateDelay);
    if (DelCallbackFunction) {
        DelCallbackFunction();
    }
    co_await engine::Wait(kActionDelay);
    ActionCallbackFunction().Invoke();
}

} // namespace KorvelScripts
