/*
 * Passes a component's requests for routines, timed calls and enabling on to the running engine,
 * which keeps the pending work and calls back later. The default frame callbacks do nothing but
 * report themselves through NotOverridden, so that the engine can stop calling them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

void Behaviour::NotOverridden(unsigned bit) {
    skip_ = static_cast<std::uint8_t>(skip_ | bit);
    if (Engine* engine = Engine::currentOrNull()) {
        engine->NoteDefaultCallback();
    }
}

void Behaviour::FixedUpdate() {
    NotOverridden(SkipFixedUpdate);
}

void Behaviour::Update() {
    NotOverridden(SkipUpdate);
}

void Behaviour::LateUpdate() {
    NotOverridden(SkipLateUpdate);
}

void Behaviour::OnGUI() {
    NotOverridden(SkipOnGUI);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without a live object only the flag changes; the engine reads it when the component wakes.
    if (gameObject() != nullptr && anchor()->object != nullptr) {
        Engine::current().OnBehaviourEnabledChanged(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        Log::Warningf("'{}': a routine cannot start while its object is inactive", name());
        return {};
    }
    // `this` is the owner by which the engine finds and ends the routine when the object is
    // deactivated or destroyed.
    return Engine::current().coroutines().Start(std::move(routine), Segment::Update, this, nullptr, {});
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    Engine::current().coroutines().Kill(handle);
}

void Behaviour::StopAllCoroutines() {
    Engine::current().coroutines().KillOwnedBy(this);
}

void Behaviour::Invoke(std::string_view method, float delay) {
    Engine::current().AddInvoke(*this, std::string(method), delay, 0.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float rate) {
    // A rate of 0 marks a one-time call in the engine's list, so it cannot mean repeating.
    if (rate <= 0.0f) {
        Log::Errorf("'{}': InvokeRepeating of '{}' needs a rate above 0", name(), method);
        return;
    }
    Engine::current().AddInvoke(*this, std::string(method), delay, rate);
}

void Behaviour::CancelInvoke() {
    Engine::current().CancelInvokes(*this, {});
}

void Behaviour::CancelInvoke(std::string_view method) {
    // The engine takes an empty name as every method, so an empty argument must stop here or it
    // would cancel them all.
    if (!method.empty()) {
        Engine::current().CancelInvokes(*this, method);
    }
}

bool Behaviour::IsInvoking() const {
    return Engine::current().HasInvoke(*this, {});
}

bool Behaviour::IsInvoking(std::string_view method) const {
    return !method.empty() && Engine::current().HasInvoke(*this, method);
}

} // namespace engine
