#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/IEventSystemHandler.h"
#include "framework/RotateGo.h"

namespace engine {
class Transform;
}

namespace KorvelScripts {

// A drag rotator on a UI element: turns its target by itself and with drags over the element, and
// keeps turning the way of the last horizontal drag. Without a target it turns nothing.
class UiDragRotateObject : public RotateGo, public engine::IDragHandler {
public:
    engine::Ref<engine::Transform> targetToRotate;

    // Takes the place of the base's step: the automatic turn of the target, not of the own object.
    void Update() override;
    void OnDrag(engine::PointerEventData& eventData) override;
};

} // namespace KorvelScripts
