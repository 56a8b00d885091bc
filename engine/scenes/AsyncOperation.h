#pragma once

#include <functional>

namespace engine {

// A piece of work that finishes over several frames (an asynchronous scene load, a web request).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    // 0 to 1; a scene load stops at 0.9 until its activation is allowed.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // For scene loads: whether the scene may become active once loaded.
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    // Called once when the operation finishes.
    std::function<void(AsyncOperation&)> completed;

    // Internal: set by whoever runs the work.
    void SetProgress(float p) { progress_ = p; }
    void Finish() {
        progress_ = 1.0f;
        done_ = true;
        if (completed) {
            completed(*this);
        }
    }

private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowSceneActivation_ = true;
};

} // namespace engine
