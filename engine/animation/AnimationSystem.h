#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

#include <vector>

namespace engine {

class Animation;
class Animator;

// The animation service: advances every enabled Animation and Animator each frame after Update and the
// routines (game time, or unscaled time for animators that ask), and animators in AnimatePhysics mode
// in each physics step. Components register themselves while they are enabled.
class AnimationSystem : public Subsystem {
public:
    // Registers a component with the current engine's service (made on first use), and takes it off.
    template <class T>
    static void Join(T* component) {
        Engine::current().Get<AnimationSystem>().Add(component);
    }
    template <class T>
    static void Leave(T* component) {
        if (Engine* e = Engine::currentOrNull()) {
            if (auto* service = e->Find<AnimationSystem>()) {
                service->Remove(component);
            }
        }
    }

    // Animators and legacy players enabled on active objects, in the order they were enabled.
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void Add(Animation* animation);
    void Remove(Animation* animation);
    // Number of registered animators and legacy players.
    int animatorCount() const { return static_cast<int>(animators_.size()); }
    int animationCount() const { return static_cast<int>(animations_.size()); }

    void OnFixedStep(float fixedDeltaTime) override;
    void OnAfterUpdate() override;

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> animations_;
};

} // namespace engine
