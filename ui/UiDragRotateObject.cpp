/*
 * Turns a target steadily from Update and by hand from drag events, with its settings and
 * direction held in the RotateGo base.
 */
#include "ui/UiDragRotateObject.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"

namespace KorvelScripts {

void UiDragRotateObject::Update() {
    if (autoRotate) {
        AutoRotate(targetToRotate.get());
    }
}

void UiDragRotateObject::OnDrag(engine::PointerEventData& eventData) {
    const float step = rotationSpeed * engine::Time::deltaTime();
    deltaX = useMouseX ? eventData.delta.x * step : 0.0f;
    deltaY = useMouseY ? eventData.delta.y * step : 0.0f;
    // A rightward drag of 5 at speed 10 over 0.02 s gives deltaX 1, direction -1 and a turn of -1
    // about y.
    if (deltaX > 0.0f) {
        rotateDirection = -1.0f;
    } else if (deltaX < 0.0f) {
        rotateDirection = 1.0f;
    }
    if (engine::Transform* target = targetToRotate.get()) {
        target->Rotate(deltaY, -deltaX, 0.0f);
    }
}

} // namespace KorvelScripts
