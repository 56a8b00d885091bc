#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Collider;
class Collision;
struct ControllerColliderHit;

// A component that can be enabled and disabled and that the frame loop calls back.
// Game scripts derive from it and override only the callbacks they need: the loop
// skips the ones a class does not override.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Whether the component wants its callbacks (it gets them only while its object is active too).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine on this behaviour: its first step runs now, the next ones as its waits end.
    // It stops when this object is deactivated or destroyed (not when the component is disabled).
    RoutineHandle StartCoroutine(Routine routine);
    // Stops one routine of this behaviour; nothing happens for a finished or empty handle.
    void StopCoroutine(const RoutineHandle& handle);
    // Stops every routine this behaviour started.
    void StopAllCoroutines();

    // Calls the registered message handler `method` after `delay` seconds of game time.
    void Invoke(std::string_view method, float delay);
    // The same, then every `rate` seconds.
    void InvokeRepeating(std::string_view method, float delay, float rate);
    // Cancels every pending Invoke of this behaviour.
    void CancelInvoke();
    // Cancels the pending Invokes of `method`.
    void CancelInvoke(std::string_view method);
    // True when an Invoke of `method` (or any, for the first form) is pending.
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Lifecycle callbacks, in the engine's order.
    // Once, when the component first exists on an active object (even while disabled).
    virtual void Awake() {}
    // Each time the component becomes enabled on an active object.
    virtual void OnEnable() {}
    // Once, before the first Update, when enabled.
    virtual void Start() {}
    // Each physics step, before the simulation.
    virtual void FixedUpdate();
    // Each frame.
    virtual void Update();
    // Each frame after every Update and routine.
    virtual void LateUpdate();
    // Each frame in the immediate-mode GUI pass, after the scene and canvases are drawn.
    virtual void OnGUI();
    // Each time the component stops being enabled on an active object.
    virtual void OnDisable() {}
    // Once, when the component or its object is destroyed (only if it had woken).
    virtual void OnDestroy() {}
    // When the application gains or loses focus.
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    // When the application is paused or resumed (minimised, sent to the background).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // When the application quits.
    virtual void OnApplicationQuit() {}

    // Physics callbacks (dispatched by the physics service after each physics step).
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    // When this object's character controller hits something while moving.
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) { (void)hit; }
    // Animation callbacks: the inverse-kinematics pass of an animator on this object.
    virtual void OnAnimatorIK(int layerIndex) { (void)layerIndex; }

    // Internal: bit set of callbacks the class does not override (found on first call; the engine then
    // drops the behaviour from that callback's list).
    enum SkipBits : unsigned { SkipFixedUpdate = 1, SkipUpdate = 2, SkipLateUpdate = 4, SkipOnGUI = 8 };
    unsigned skipMask() const { return skip_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    Behaviour* AsBehaviour() final { return this; }

protected:
    Behaviour();

private:
    friend class Engine;
    void NotOverridden(unsigned bit);
    // Packed, so that a small behaviour and its own fields share one cache line with its vtable pointer.
    int slot_ = -1; // index in the engine's behaviour list
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool enabledCalled_ : 1 = false; // OnEnable ran without a matching OnDisable
    bool startQueued_ : 1 = false;
    std::uint8_t skip_ : 4 = 0;
};

} // namespace engine
