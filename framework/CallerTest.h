#pragma once

#include "engine/core/Ref.h"
#include "framework/DeveloperTest.h"

namespace KorvelScripts {

class CallbackTest;

// Hands its two calls to a callback test at its first frame and takes the shared one back when it
// goes.
class CallerTest : public DeveloperTest {
public:
    engine::Ref<CallbackTest> callbackTest;

    void DelCall();
    void ActionCall();

    void Start() override;
    void OnDestroy() override;

private:
    // The id of `ActionCall` in the shared list, 0 while not added.
    int actionListener_ = 0;
};

} // namespace KorvelScripts
