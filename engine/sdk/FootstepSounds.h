#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

// Footsteps for a walking character: every time its object has covered `stepDistance` over the
// ground (horizontal movement only), one of `clips` plays once through its audio source. A character
// in the air (as `isGrounded` tells, when set) takes no steps.
class FootstepSounds : public Behaviour {
public:
    // Distance between two steps, in world units.
    float stepDistance = 2.0f;
    // The step sounds; each step picks one at random.
    std::vector<Ref<AudioClip>> clips;
    // Where the steps play; the object's own audio source is taken at wake when unset.
    Ref<AudioSource> source;
    // Volume of each step.
    float volume = 1.0f;
    // Tells whether the character stands on the ground; no test means always.
    std::function<bool()> isGrounded;

    // Sets the distance between two steps (a distance of 0 or less plays no steps).
    void SetStepDistance(float distance) { stepDistance = distance; }
    // Steps played since the component woke.
    int stepsPlayed() const { return stepsPlayed_; }
    // Distance covered since the last step.
    float distanceSinceStep() const { return travelled_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void PlayStep();

    Vector3 lastPosition_;
    float travelled_ = 0.0f;
    int stepsPlayed_ = 0;
};

} // namespace engine
