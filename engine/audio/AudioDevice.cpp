#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <vector>

namespace engine {
namespace {

constexpr int kChannels = 2;
constexpr std::uint32_t kBytesPerFrame = kChannels * sizeof(float);

} // namespace

AudioDevice::AudioDevice(bool headless, int sampleRate) : sampleRate_(sampleRate) {
    if (headless) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warningf("audio: no sound system ({}); the game runs silent", SDL_GetError());
        return;
    }
    sdlStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = nullptr; // fed from the main thread through the queue
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warningf("audio: no sound device ({}); the game runs silent", SDL_GetError());
        return;
    }
    device_ = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    name_ = driver != nullptr ? driver : "sdl";
    SDL_PauseAudioDevice(id, 0);
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Queue(const float* frames, int count) {
    if (device_ == 0 || count <= 0) {
        return;
    }
    // The game renders as much as each frame's real time; a short cushion of silence absorbs
    // uneven frames, and a queue far behind (a stall, a breakpoint) is dropped to keep latency low.
    const std::uint32_t cushion = static_cast<std::uint32_t>(sampleRate_ / 20) * kBytesPerFrame; // 50 ms
    const std::uint32_t limit = static_cast<std::uint32_t>(sampleRate_ / 4) * kBytesPerFrame;    // 250 ms
    std::uint32_t queued = SDL_GetQueuedAudioSize(device_);
    if (queued > limit) {
        SDL_ClearQueuedAudio(device_);
        queued = 0;
    }
    if (queued < cushion / 4) {
        std::vector<float> silence((cushion - queued) / sizeof(float), 0.0f);
        SDL_QueueAudio(device_, silence.data(), static_cast<std::uint32_t>(silence.size() * sizeof(float)));
    }
    if (SDL_QueueAudio(device_, frames, static_cast<std::uint32_t>(count) * kBytesPerFrame) != 0 &&
        !warnedQueue_) {
        warnedQueue_ = true;
        Log::Warningf("audio: the device refused sound ({})", SDL_GetError());
    }
}

} // namespace engine
