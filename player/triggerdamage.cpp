/*
 * While `setOn` holds, a collider staying in the trigger takes damage and keeps the sound and
 * particles going. `SwitchOff` ends both effects, from Update as well, so clearing `setOn` works
 * even with nothing inside.
 */
#include "player/triggerdamage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace {
constexpr float kEmitting = 10.0f;
} // namespace

void triggerdamage::Emit(engine::Transform* holder, float rate) {
    if (holder == nullptr) {
        return;
    }
    for (engine::ParticleSystem* system : holder->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->SetEmissionRate(rate);
    }
}

void triggerdamage::SwitchOff() {
    if (engine::AudioSource* source = myAudioSource.get()) {
        source->Stop();
    }
    Emit(particles.get(), 0.0f);
    Emit(bloodparticles.get(), 0.0f);
}

void triggerdamage::Start() {
    if (engine::AudioSource* source = myAudioSource.get()) {
        source->Stop();
    }
}

void triggerdamage::Update() {
    if (!setOn) {
        SwitchOff();
    }
}

void triggerdamage::OnTriggerStay(engine::Collider* other) {
    if (!setOn) {
        SwitchOff();
        return;
    }
    engine::GameObject* struck = other->gameObject();
    // Only the matching holder is started; the other keeps its current rate.
    Emit(struck->CompareTag("flesh") ? bloodparticles.get() : particles.get(), kEmitting);
    if (engine::AudioSource* source = myAudioSource.get()) {
        // Starting the loop again on each call would hold it at its beginning.
        if (!source->isPlaying()) {
            source->clip = impactsound;
            source->loop = true;
            source->volume = 1.0f;
            source->Play();
        }
    }
    // Scaled by time, `damage` is an amount per second: 50 at 0.02 seconds sends 1.
    struck->SendMessageUpwards("Damage", damage * engine::Time::deltaTime(),
                               engine::SendMessageOptions::DontRequireReceiver);
}

void triggerdamage::OnTriggerExit(engine::Collider* /*other*/) {
    // If another collider is still inside, its next OnTriggerStay starts the effects again.
    SwitchOff();
}
