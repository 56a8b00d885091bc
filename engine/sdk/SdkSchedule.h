#pragma once

#include <functional>
#include <vector>

namespace engine {

// Callbacks an SDK stand-in delivers later on the main thread, after a delay of real time (an
// SDK's loads and answers do not wait for the game's time scale).
class SdkSchedule {
public:
    // Runs `callback` at the first frame at least `seconds` of real time from now (0: next frame).
    void After(float seconds, std::function<void()> callback);
    // Runs every callback that is due; call at the start of each frame.
    void RunDue();
    // Callbacks not yet run.
    int pendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        double due;
        long long frame; // never in the frame it was scheduled in
        std::function<void()> callback;
    };
    std::vector<Pending> pending_;
};

} // namespace engine
