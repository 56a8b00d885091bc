/*
 * Turns objects in two ways: steadily in Update, and by hand from mouse axes or UI drags as
 * RotationMethod selects. Both meet in rotateDirection: horizontal input sets its sign and the
 * steady turn multiplies by it. The object also reports itself to the weapon store found among its
 * parents.
 */
#include "ui/RotateObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "ui/UiWeaponStore.h"

#include <vector>

namespace KorvelScripts {

void RotateObject::Awake() {
    // Drag mode registers here already, and Start registers again in every mode, so the store's
    // registration has to accept the same object twice.
    if (RotationMethod == RotationMethods::DragOverUi) {
        Register();
    }
}

void RotateObject::Start() {
    if (!graphicRaycaster) {
        graphicRaycaster = engine::FindObjectOfType<engine::GraphicRaycaster>();
    }
    if (!targetEventSystem) {
        targetEventSystem = engine::EventSystem::current();
    }
    Register();
}

void RotateObject::Register() {
    if (!sUiWeaponStore) {
        sUiWeaponStore = GetComponentInParent<UiWeaponStore>(true);
    }
    if (sUiWeaponStore) {
        sUiWeaponStore->FncRegisterUiObjectRotater(this);
    }
}

void RotateObject::Update() {
    // Scaled by the frame time to keep the speed independent of the frame rate: with the default
    // angle and speed, a 0.02 s frame turns 0.2 about y.
    const engine::Vector3 turn =
        autoRotationAngle * (rotateDirection * rotationSpeed * engine::Time::deltaTime());
    // The own object takes precedence, so targetToRotate turns here only while autoRotate is off.
    if (autoRotate) {
        transform()->Rotate(turn);
    } else if (autoRotateTarget && targetToRotate) {
        targetToRotate->Rotate(turn);
    }
    if (RotationMethod == RotationMethods::MouseInput) {
        MouseDrag();
    } else if (RotationMethod == RotationMethods::MouseOverUi) {
        MouseDragOverNamedUi();
    }
}

void RotateObject::FollowHorizontalInput() {
    // Zero input matches neither branch, which keeps the last direction once the mouse rests.
    if (deltaX > 0.0f) {
        rotateDirection = -1.0f;
    } else if (deltaX < 0.0f) {
        rotateDirection = 1.0f;
    }
}

void RotateObject::MouseDrag() {
    if (engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    deltaX = useMouseX ? engine::Input::GetAxis("Mouse X") : 0.0f;
    deltaY = useMouseY ? engine::Input::GetAxis("Mouse Y") : 0.0f;
    FollowHorizontalInput();
    transform()->Rotate(deltaY, -deltaX, 0.0f);
}

void RotateObject::MouseDragOverNamedUi() {
    if (!graphicRaycaster || !targetEventSystem) {
        return;
    }
    engine::PointerEventData pointer;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    pointer.position = {mouse.x, mouse.y};
    std::vector<engine::RaycastResult> hits;
    graphicRaycaster->Raycast(pointer, hits);
    // Only the first hit is looked at, and its name need only contain the wanted text.
    if (!hits.empty() && hits.front().gameObject &&
        hits.front().gameObject->name().find(uiNameToDetectDragOver) != std::string::npos) {
        MouseDrag();
    }
}

void RotateObject::OnDrag(engine::PointerEventData& eventData) {
    if (RotationMethod != RotationMethods::DragOverUi) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // A drag of 5 at speed 10 in a 0.02 s frame gives 1, which becomes a turn of -1 about y below.
    deltaX = useMouseX ? eventData.delta.x * rotationSpeed * dt : 0.0f;
    deltaY = useMouseY ? eventData.delta.y * rotationSpeed * dt : 0.0f;
    FollowHorizontalInput();
    if (targetToRotate) {
        targetToRotate->Rotate(deltaY, -deltaX, 0.0f);
    }
}

void RotateObject::FncRotationTarget(engine::Transform* target) {
    targetToRotate = target;
}

} // namespace KorvelScripts
