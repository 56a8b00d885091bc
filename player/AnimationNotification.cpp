/*
 * Keeps subscribers under increasing ids that are not reused after removal, and raises to a copy
 * of the list so that callbacks can subscribe or unsubscribe without deadlocking on the mutex.
 */
#include "player/AnimationNotification.h"

#include "engine/core/Log.h"

#include <exception>

int AnimationNotification::Subscribe(Subscriber subscriber) {
    std::lock_guard lock(mutex_);
    int id = nextId_++;
    entries_.push_back({id, std::move(subscriber)});
    return id;
}

void AnimationNotification::Unsubscribe(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

int AnimationNotification::subscriberCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

void AnimationNotification::Raise(AnimationData& data) const {
    std::vector<Entry> snapshot;
    {
        std::lock_guard lock(mutex_);
        if (entries_.empty()) {
            return;
        }
        // The copy fixes who is called in this round: a subscriber removed meanwhile still gets
        // this call, and one added meanwhile waits for the next.
        snapshot = entries_;
    }
    for (const Entry& entry : snapshot) {
        try {
            entry.subscriber(data);
        } catch (const std::exception& e) {
            engine::Log::Errorf("animation notification subscriber failed: {}", e.what());
        } catch (...) {
            engine::Log::Error("animation notification subscriber failed");
        }
    }
}
