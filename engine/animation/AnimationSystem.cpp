/*
 * Drives the registered animators and legacy players from two engine callbacks. The fixed step
 * advances animators in AnimatePhysics mode; the after-update callback advances those in the other
 * two modes, then the legacy players. Both go through one walk that takes a snapshot of the list,
 * tests each entry just before its turn and logs a component's exception instead of passing it on.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    // A second add keeps the item's first place in the order.
    if (item != nullptr && std::find(list.begin(), list.end(), item) == list.end()) {
        list.emplace_back(item);
    }
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
    // Entries whose object is gone are swept out along with `item`.
    std::erase_if(list, [item](const Ref<T>& r) { return r.get() == item || !r; });
}

// Runs `step` on every live, enabled entry of a copy of `list`, so that components enabled or disabled
// by a step do not disturb the walk; one failing component does not stop the others.
template <class T, class F>
void ForEachEnabled(const std::vector<Ref<T>>& list, F step) {
    std::vector<Ref<T>> snapshot = list;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        T* item = snapshot[i].get();
        if (i + 1 < snapshot.size()) {
            Prefetch(snapshot[i + 1].get(), sizeof(T)); // the next one's state, while this one runs
        }
        // Tested here rather than when copying, so a component that an earlier step disabled or
        // destroyed is skipped. One added during the walk waits for the next walk.
        if (item == nullptr || !item->isActiveAndEnabled()) {
            continue;
        }
        try {
            step(*item);
        } catch (const std::exception& e) {
            Log::Errorf("animation of '{}' failed: {}", item->name(), e.what());
        }
    }
}

} // namespace

void AnimationSystem::Add(Animator* animator) {
    AddOnce(animators_, animator);
}

void AnimationSystem::Remove(Animator* animator) {
    RemoveItem(animators_, animator);
}

void AnimationSystem::Add(Animation* animation) {
    AddOnce(animations_, animation);
}

void AnimationSystem::Remove(Animation* animation) {
    RemoveItem(animations_, animation);
}

void AnimationSystem::OnFixedStep(float fixedDeltaTime) {
    ForEachEnabled(animators_, [&](Animator& a) {
        if (a.updateMode() == AnimatorUpdateMode::AnimatePhysics) {
            a.Update(fixedDeltaTime);
        }
    });
}

void AnimationSystem::OnAfterUpdate() {
    // Read once, so every component of this frame advances by the same amounts.
    float dt = Time::deltaTime();
    float unscaled = Time::unscaledDeltaTime();
    ForEachEnabled(animators_, [&](Animator& a) {
        if (a.updateMode() == AnimatorUpdateMode::Normal) {
            a.Update(dt);
        } else if (a.updateMode() == AnimatorUpdateMode::UnscaledTime) {
            a.Update(unscaled);
        }
    });
    ForEachEnabled(animations_, [&](Animation& a) { a.Advance(dt); });
}

} // namespace engine
