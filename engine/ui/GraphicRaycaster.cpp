/*
 * Finds which graphics lie under a screen point by walking the UI service's collected draw list
 * backwards. Each entry goes through cheap rejections first, then a projection onto the graphic's
 * plane, and last the graphic's own filter. Enabling or disabling a ray caster marks the UI dirty,
 * and creating or destroying one reports a component change.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

GraphicRaycaster::GraphicRaycaster() {
    UISystem::ComponentsChanged();
}

GraphicRaycaster::~GraphicRaycaster() {
    UISystem::ComponentsChanged();
}

void GraphicRaycaster::OnEnable() {
    UISystem::MarkDirty();
}

void GraphicRaycaster::OnDisable() {
    UISystem::MarkDirty();
}

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* own = canvas();
    if (own == nullptr) {
        return nullptr;
    }
    Canvas* root = own->rootCanvas();
    // The root canvas decides, even for a nested one; an overlay gives null even if a camera is
    // assigned.
    return root->renderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : root->worldCamera();
}

// The world point is meaningful only when this returns true, since later tests can still fail
// after it is computed.
bool GraphicRaycaster::HitTest(const GraphicEntry& entry, const Vector2& screenPoint, Vector3& worldPoint) {
    const Graphic* graphic = entry.graphic;
    if (!graphic->raycastTarget() || !entry.blocksRaycasts) {
        return false;
    }
    if (entry.clipped && !entry.clip.Contains(screenPoint)) {
        return false;
    }
    const RectTransform* rect = graphic->rectTransform();
    const Camera* camera = UISystem::ProjectionCamera(entry.rootCanvas);
    Rect local = rect->rect();
    Matrix4x4 toWorld = entry.toWorld;
    // Matching versions mean the collected matrix and screen bounds still hold; otherwise the
    // bounds are stale too, so the quick rejection is skipped.
    if (rect->transform()->version() != entry.version) {
        // Moved since the UI was collected (by code that set the Transform directly).
        toWorld = rect->transform()->localToWorldMatrix();
    } else {
        // Points well outside the screen bounds cannot hit; the exact test below decides the rest.
        Rect near = entry.screenBounds;
        // The one-pixel margin keeps rounding in the bounds from rejecting a point on the edge.
        if (screenPoint.x < near.xMin() - 1.0f || screenPoint.x > near.xMax() + 1.0f ||
            screenPoint.y < near.yMin() - 1.0f || screenPoint.y > near.yMax() + 1.0f) {
            return false;
        }
    }
    if (!RectTransformUtility::PointOnPlane(toWorld, entry.rootCanvas, camera, screenPoint, worldPoint)) {
        return false;
    }
    // Going back to local space lets a plain rectangle test work for rotated and scaled graphics.
    Vector3 inside = toWorld.inverse().MultiplyPoint3x4(worldPoint);
    if (!local.Contains({inside.x, inside.y})) {
        return false;
    }
    return graphic->Raycast(screenPoint, camera);
}

void GraphicRaycaster::CollectHits(const GraphicRaycaster* only, const Vector2& screenPoint,
                                   std::vector<RaycastResult>& results) {
    const auto& entries = UISystem::Get().graphics();
    // Later entries are drawn on top, so reverse order yields the top-most hit first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        GraphicRaycaster* caster = it->raycaster;
        if (caster == nullptr || (only != nullptr && caster != only) || !caster->isActiveAndEnabled()) {
            continue;
        }
        Vector3 world;
        if (!HitTest(*it, screenPoint, world)) {
            continue;
        }
        RaycastResult hit;
        hit.gameObject = it->graphic->gameObject();
        hit.module = caster;
        hit.depth = it->depth;
        hit.sortingOrder = it->rootCanvas->sortingOrder();
        hit.screenPosition = screenPoint;
        hit.worldPosition = world;
        // Counts on from hits already in the list, so several ray casters can append to one list
        // and keep distinct indices.
        hit.index = static_cast<int>(results.size());
        results.push_back(hit);
    }
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    if (isActiveAndEnabled()) {
        CollectHits(this, eventData.position, results);
    }
}

} // namespace engine
