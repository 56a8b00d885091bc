/*
 * Runs the wall's animator between the player's entry into the trigger and whichever comes first,
 * the timed stop or the exit. Start must have stored the wall's position and animator, because the
 * exit restores that position.
 */
#include "framework/WallAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace KorvelScripts {
namespace {

bool IsPlayer(engine::Collider* other) {
    return other != nullptr && other->gameObject()->CompareTag("Player");
}

} // namespace

void WallAnimation::Start() {
    if (wall) {
        startingPosition = wall->transform()->position();
        anim = wall->GetComponent<engine::Animator>();
    }
}

void WallAnimation::Animate(bool on) {
    if (anim) {
        anim->SetEnabled(on);
    }
}

void WallAnimation::OnTriggerEnter(engine::Collider* other) {
    if (IsPlayer(other)) {
        Animate(true);
        StartCoroutine(StopLater());
    }
}

void WallAnimation::OnTriggerExit(engine::Collider* other) {
    if (IsPlayer(other)) {
        Animate(false);
        if (wall) {
            // Comes after the animator is off, so the animation can't move the wall away again.
            wall->transform()->SetPosition(startingPosition);
        }
    }
}

engine::Routine WallAnimation::StopLater() {
    co_await engine::Wait(kAnimationSeconds);
    Animate(false);
}

} // namespace KorvelScripts
