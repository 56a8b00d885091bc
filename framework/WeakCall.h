#pragma once

#include "engine/core/Ref.h"

#include <functional>

namespace KorvelScripts {

// A listener that calls `method` on `self` while it lives and does nothing once it is gone, for
// the event lists of buttons and other objects that may outlive the component.
template <class C>
std::function<void()> WeakCall(C* self, void (C::*method)()) {
    engine::Ref<C> ref(self);
    return [ref, method] {
        if (C* target = ref.get()) {
            (target->*method)();
        }
    };
}

} // namespace KorvelScripts
