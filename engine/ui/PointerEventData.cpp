/*
 * Both lookups go through the ray caster stored with a hit, and return null when the hit holds
 * none.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/GraphicRaycaster.h"

namespace engine {

Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

} // namespace engine
