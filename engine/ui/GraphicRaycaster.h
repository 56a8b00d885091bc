#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class Camera;
class Canvas;
class PointerEventData;
struct GraphicEntry;

// Lets pointers hit the graphics of the canvas on its object (and of canvases below it that have no
// ray caster of their own). Hits are the visible, ray-cast-target graphics under the point whose
// canvas groups block ray casts, top-most first.
class GraphicRaycaster final : public Behaviour {
public:
    // Which scene geometry in front of the canvas would stop a hit (kept for the scene set-up; the
    // UI does not consult the physics world, so nothing is blocked).
    enum class BlockingObjects { None, TwoD, ThreeD, All };

    GraphicRaycaster();
    ~GraphicRaycaster() override;

    // Scene geometry that blocks (see the enum).
    BlockingObjects blockingObjects() const { return blockingObjects_; }
    void SetBlockingObjects(BlockingObjects blocking) { blockingObjects_ = blocking; }

    // The canvas on this object.
    Canvas* canvas() const;
    // The camera pointers are seen through (null for screen-space canvases).
    Camera* eventCamera() const;

    // Appends this ray caster's hits at the pointer's position to `results`, top-most first.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    // Internal: true when `entry` is hit at `screenPoint`; fills the hit's world point.
    static bool HitTest(const GraphicEntry& entry, const Vector2& screenPoint, Vector3& worldPoint);
    // Internal: appends the hits at `screenPoint` of `only` (or of every enabled ray caster when
    // null), top-most first.
    static void CollectHits(const GraphicRaycaster* only, const Vector2& screenPoint,
                            std::vector<RaycastResult>& results);

    void OnEnable() override;
    void OnDisable() override;

private:
    BlockingObjects blockingObjects_ = BlockingObjects::None;
};

} // namespace engine
