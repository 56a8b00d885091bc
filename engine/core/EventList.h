#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners invoked in order, the designer-filled event lists of components
// (a button's click, a slider's value change, a component's "on done").
// A listener that throws is logged and the others still run.
template <class... Args>
class EventList {
public:
    using Listener = std::function<void(Args...)>;

    // Adds a listener; the returned id removes it again.
    int AddListener(Listener listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener in the order they were added.
    void Invoke(Args... args) const {
        // A listener may add or remove listeners; run over a copy.
        auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            try {
                entry.listener(args...);
            } catch (const std::exception& e) {
                Log::Errorf("event listener failed: {}", e.what());
            } catch (...) {
                Log::Error("event listener failed");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace engine
