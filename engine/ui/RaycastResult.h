#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GraphicRaycaster;

// One UI object under a pointer, as a ray caster found it.
struct RaycastResult {
    Ref<GameObject> gameObject;   // the object hit (its name, its components)
    Ref<GraphicRaycaster> module; // the ray caster that found it
    float distance = 0.0f;        // from the camera (0 for screen-space canvases)
    int index = 0;                // position in the ordered results
    int depth = 0;                // draw order of the graphic (higher is on top)
    int sortingOrder = 0;         // its root canvas's sorting order
    Vector2 screenPosition;       // the pointer position tested
    Vector3 worldPosition;        // the hit point in world space

    // True when the result names a live object.
    bool isValid() const { return static_cast<bool>(gameObject); }
    // Forgets the hit.
    void Clear() { *this = RaycastResult{}; }
};

} // namespace engine
