#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <memory>

// The reward a screen asks for before or right after starting a rewarded show. It is paid at most
// once: invoking it clears it, a show that starts without a new one clears the old one, and a
// callback whose owner was destroyed is never called.
class RewardHandOver {
public:
    // Stores `action` for the next rewarded show; `owner` (a screen) must still live when it is paid.
    void Set(const engine::Object* owner, std::function<void()> action);
    // Stores `action` without an owner; whoever stores it clears it before it goes away.
    RewardHandOver& operator=(std::function<void()> action);
    // Forgets the stored callback.
    void Clear();
    // A callback is stored and its owner still lives.
    explicit operator bool() const;

    // A show starts: a callback stored since the previous show is kept, an older one is dropped.
    void BeginShow();
    // Pays the stored callback once (it is cleared first); false when there was none to pay.
    bool Invoke();

private:
    std::function<void()> action_;
    std::weak_ptr<engine::detail::Anchor> owner_;
    bool owned_ = false;
    bool fresh_ = false;
};
