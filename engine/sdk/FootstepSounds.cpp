/*
 * Turns movement into step sounds: Awake records the starting position, and LateUpdate adds up the
 * horizontal distance moved since then until a step is due, which PlayStep counts and plays.
 */
#include "engine/sdk/FootstepSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

void FootstepSounds::Awake() {
    if (!source) {
        source = GetComponent<AudioSource>();
    }
    lastPosition_ = transform()->position();
}

void FootstepSounds::LateUpdate() {
    Vector3 position = transform()->position();
    Vector3 moved = position - lastPosition_;
    // Stored before the ground test, so distance covered in the air is not added on landing.
    lastPosition_ = position;
    if (isGrounded && !isGrounded()) {
        return;
    }
    travelled_ += Vector3(moved.x, 0.0f, moved.z).magnitude();
    if (stepDistance <= 0.0f || travelled_ < stepDistance) {
        return;
    }
    // The excess counts towards the next step: 2.3 with a step of 2 leaves 0.3. A jump to 5 would
    // leave 3, more than a whole step, so it falls to 0 and one step plays.
    travelled_ -= stepDistance;
    if (travelled_ > stepDistance) {
        travelled_ = 0.0f; // a teleport is not a run of steps
    }
    PlayStep();
}

void FootstepSounds::PlayStep() {
    // Counted first, so steps add up even with no source or clips to play.
    ++stepsPlayed_;
    AudioSource* player = source.get();
    if (player == nullptr || clips.empty()) {
        return;
    }
    const Ref<AudioClip>& clip =
        clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))];
    if (clip) {
        player->PlayOneShot(clip, volume);
    }
}

} // namespace engine
