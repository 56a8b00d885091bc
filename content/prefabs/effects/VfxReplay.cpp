#include "content/prefabs/effects/VfxReplay.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace hunt::content::prefabs {

void VfxReplay::OnEnable() {
    for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // A stop first, so that Play starts a new cycle even when the last one was cut short.
        particles->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        particles->Play();
    }
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        // A body keeps its speed while switched off; a copy taken again must not fly off with it.
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }
    if (engine::GameObject* shown = flash.get()) {
        shown->SetActive(true);
        flashLeft_ = flashTime;
    }
}

void VfxReplay::Update() {
    if (flashLeft_ <= 0.0f) {
        return;
    }
    flashLeft_ -= engine::Time::deltaTime();
    if (flashLeft_ <= 0.0f) {
        if (engine::GameObject* shown = flash.get()) {
            shown->SetActive(false);
        }
    }
}

} // namespace hunt::content::prefabs
