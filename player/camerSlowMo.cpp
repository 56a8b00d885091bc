/*
 * Aims the camera at its target in flight and offers moves that work on the shared `cam` rather
 * than on the component they are called on. Start publishes this camera as `cam`, so uni and
 * smoothdelay rely on it having run.
 */
#include "player/camerSlowMo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/SmoothFollow.h"
#include "engine/time/RoutineRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "player/bulletRotation.h"

namespace {

// The rig of the on-screen controls, found by its name.
constexpr const char* kTouchControlsRig = "TouchControls";

} // namespace

engine::Ref<engine::Transform> camerSlowMo::cam;
bool camerSlowMo::unparentSet = false;
bool camerSlowMo::unparent1Set = false;

void camerSlowMo::Start() {
    cam = transform();
}

void camerSlowMo::Update() {
    // Looked up again each frame, because a newer bullet can replace the current one.
    bulletRotation* current = bulletRotation::insctance.get();
    if (current != nullptr && current->UnChildBulletCamera && LookAtTarget) {
        transform()->LookAt(LookAtTarget.get());
    }
}

void camerSlowMo::uni() {
    cam->SetParent(nullptr, true);
}

void camerSlowMo::smoothdelay() {
    engine::Ref<engine::SmoothFollow> follower = cam->GetComponent<engine::SmoothFollow>();
    follower->SetEnabled(true);
}

void camerSlowMo::camerashakedelay1() {
    // Distance and height are static, so these values apply to the follower class as a whole.
    engine::SmoothFollow::distance = 5.0f;
    engine::SmoothFollow::height = 10.0f;
    engine::Ref<camerSlowMo> self(this);
    engine::RoutineRunner::CallDelayed(3.0f, [self] {
        // The camera may be gone when the 3 s are over; the controls are then left as they are.
        if (self) {
            self->CanvasEnable();
        }
    });
}

void camerSlowMo::CanvasEnable() {
    engine::Ref<engine::GameObject> rig = engine::GameObject::Find(kTouchControlsRig);
    // The group sits on the first child of the rig's first child, so the rig's hierarchy must keep
    // that order.
    engine::Transform* holder = rig->transform()->GetChild(0)->GetChild(0);
    engine::Ref<engine::CanvasGroup> group = holder->GetComponent<engine::CanvasGroup>();
    group->SetAlpha(1.0f);
}

void camerSlowMo::unparent() {
    unparentSet = true;
}

void camerSlowMo::unparent1() {
    unparent1Set = true;
}
