/*
 * Passes each call on to the AudioSystem service, which keeps the volume, the pause state and the
 * enabled listeners.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
    Engine::current().Get<AudioSystem>().SetListenerVolume(volume);
}

float AudioListener::volume() {
    return Engine::current().Get<AudioSystem>().listenerVolume();
}

void AudioListener::SetPause(bool paused) {
    Engine::current().Get<AudioSystem>().SetListenerPaused(paused);
}

bool AudioListener::pause() {
    return Engine::current().Get<AudioSystem>().listenerPaused();
}

void AudioListener::OnEnable() {
    Engine::current().Get<AudioSystem>().Register(*this);
}

void AudioListener::OnDisable() {
    // Find can give nullptr, and then there is nothing to unregister from; the other methods use
    // Get and rely on the service.
    if (AudioSystem* system = Engine::current().Find<AudioSystem>()) {
        system->Unregister(*this);
    }
}

} // namespace engine
