#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The sound card behind the mixer: an SDL2 playback device fed float32 stereo frames through its
// queue, or a null device that drops them (headless runs, or no device could be opened).
class AudioDevice {
public:
    // Opens the system's default device at `sampleRate`, unless `headless`; a failure is logged
    // once and leaves the null device.
    AudioDevice(bool headless, int sampleRate);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // True when a real device plays what is queued.
    bool isOpen() const { return device_ != 0; }
    // The audio driver in use ("pulseaudio", "dummy"...), or "null".
    const std::string& name() const { return name_; }
    // Hands interleaved stereo frames to the device; the null device drops them.
    void Queue(const float* frames, int count);

private:
    std::string name_ = "null";
    std::uint32_t device_ = 0;
    int sampleRate_ = 0;
    bool sdlStarted_ = false;
    bool warnedQueue_ = false;
};

} // namespace engine
