#pragma once

#include <string>

namespace engine {

// The outcome of an asynchronous backend call, handed to its continuation on the main thread.
template <class T>
struct BackendTask {
    bool IsCanceled = false;
    bool IsFaulted = false;
    // The failure's text when faulted.
    std::string Exception;
    T Result{};

    bool IsCompletedSuccessfully() const { return !IsCanceled && !IsFaulted; }
};

} // namespace engine
