#pragma once

#include "engine/core/EventList.h"
#include "engine/time/Routine.h"
#include "framework/DeveloperTest.h"

#include <functional>

namespace KorvelScripts {

// Tries out callbacks: 10 s after its first frame it calls its own callback, 5 s later the shared
// callback list.
class CallbackTest : public DeveloperTest {
public:
    using DelgateCallbackFunction = std::function<void()>;

    DelgateCallbackFunction DelCallbackFunction;
    // Shared by every copy; listeners add and remove themselves.
    static engine::EventList<>& ActionCallbackFunction();

    static constexpr float kDelegateDelay = 10.0f;
    static constexpr float kActionDelay = 5.0f;

    void Start() override;

private:
    engine::Routine CallBoth();
};

} // namespace KorvelScripts
