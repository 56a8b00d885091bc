/*
 * Plays one randomly drawn clip at start, then keeps its pitch in step with the time scale.
 */
#include "classic/AS_SoundOnHit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace {
// A time scale of 0.2 gives 0.5, and 1 gives 1.
float Pitch() {
    return std::max(engine::Time::timeScale(), 0.5f);
}
} // namespace

void AS_SoundOnHit::Start() {
    audiosource = GetComponent<engine::AudioSource>();
    if (audiosource && !Sounds.empty()) {
        audiosource->pitch = Pitch();
        // The upper bound is exclusive: three sounds draw 0 to 2.
        audiosource->clip =
            Sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Sounds.size())))];
        audiosource->Play();
    }
}

void AS_SoundOnHit::Update() {
    if (audiosource) {
        audiosource->pitch = Pitch();
    }
}
