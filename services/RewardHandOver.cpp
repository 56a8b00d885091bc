/*
 * Holds one callback with a weak hold on its owner, and a flag that tells a callback stored since
 * the last show from an older one.
 */
#include "services/RewardHandOver.h"

#include <utility>

void RewardHandOver::Set(const engine::Object* owner, std::function<void()> action) {
    action_ = std::move(action);
    // Kept apart from the weak pointer, which is empty both without an owner and after the owner
    // is gone.
    owned_ = owner != nullptr;
    owner_ = owner != nullptr ? owner->anchor() : nullptr;
    fresh_ = true;
}

RewardHandOver& RewardHandOver::operator=(std::function<void()> action) {
    Set(nullptr, std::move(action));
    return *this;
}

void RewardHandOver::Clear() {
    action_ = nullptr;
    owner_.reset();
    owned_ = false;
    fresh_ = false;
}

RewardHandOver::operator bool() const {
    if (!action_) {
        return false;
    }
    if (!owned_) {
        return true;
    }
    auto anchor = owner_.lock();
    return anchor && anchor->object != nullptr;
}

void RewardHandOver::BeginShow() {
    if (!fresh_) {
        Clear();
    }
    fresh_ = false;
}

bool RewardHandOver::Invoke() {
    if (!*this) {
        Clear();
        return false;
    }
    // Moved out and cleared before the call, so a callback that the action itself stores isn't
    // wiped afterwards.
    std::function<void()> action = std::move(action_);
    Clear();
    action();
    return true;
}
