#pragma once

#include <functional>
#include <mutex>
#include <vector>

class AnimationData;

// A class-wide notification of the clip controllers: subscribers are called with the record that
// began, ended or looped. Subscribing and unsubscribing may happen on any thread; raising happens on
// the main thread and calls the subscribers outside the lock, so a subscriber may unsubscribe itself.
class AnimationNotification {
public:
    using Subscriber = std::function<void(AnimationData&)>;

    // Adds a subscriber; the returned id removes it again.
    int Subscribe(Subscriber subscriber);
    // Removes the subscriber with `id`; unknown ids are ignored.
    void Unsubscribe(int id);
    // Number of subscribers.
    int subscriberCount() const;
    // Calls every subscriber in the order they subscribed; one that throws is logged and the rest
    // still run.
    void Raise(AnimationData& data) const;

private:
    struct Entry {
        int id;
        Subscriber subscriber;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int nextId_ = 1;
};
