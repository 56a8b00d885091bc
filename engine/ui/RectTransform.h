#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;
class RectMask2D;
class UISystem;

// The UI components on one object, found once and kept until UI components come or go anywhere
// (looking components up by type is the UI's main cost otherwise).
struct UIComponents {
    // An interface with the component that carries it. The handle reads empty once the component
    // is destroyed, so a list found before a destruction stays safe to walk.
    template <class T>
    struct Item {
        T* item;
        Ref<Component> owner;
        Behaviour* behaviour; // the owner as a behaviour, or null
        // Alive, and enabled on an active object when it is a behaviour.
        bool active() const { return owner && (behaviour == nullptr || behaviour->isActiveAndEnabled()); }
    };

    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<CanvasGroup>> groups;
    std::vector<Ref<Graphic>> graphics;
    std::vector<Item<ILayoutElement>> layoutElements;
    std::vector<Item<ILayoutController>> selfControllers;  // those that size their own object
    std::vector<Item<ILayoutController>> otherControllers; // those that place children
    std::vector<Item<ILayoutIgnorer>> ignorers;
    Ref<GraphicRaycaster> raycaster;
    Ref<RectMask2D> mask;
};

// The rectangle of a UI object, laid out against its parent's rectangle. It sits beside the object's
// Transform (every object has exactly one) and places that Transform in canvas space: the
// Transform's local position is the pivot's place inside the parent rectangle, so world positions,
// scales and rotations of UI objects come from the ordinary Transform hierarchy.
//
// The anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right); the
// rectangle's size is the anchors' span plus `sizeDelta`, and `anchoredPosition` is the pivot's
// offset from the anchor point. Code that moves the Transform directly moves the anchored position
// with it.
class RectTransform final : public Behaviour {
public:
    // One of the rectangle's two axes.
    enum class Axis { Horizontal, Vertical };
    // One of the parent rectangle's edges.
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();
    ~RectTransform() override;

    // Lower-left anchor as a fraction of the parent rectangle.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& value);
    // Upper-right anchor as a fraction of the parent rectangle.
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& value);
    // The point the rectangle is placed, scaled and rotated around, as a fraction of its own size.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& value);
    // Offset of the pivot from the anchor point, in the parent's units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    // The anchored position with the Transform's local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    // Size beyond the anchors' span (the plain size when both anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& value);
    // Lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    // Upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);

    // The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    // The parent's rectangle (empty at the origin when the parent has no RectTransform).
    Rect parentRect() const;
    // The parent's RectTransform, or null.
    RectTransform* parentRectTransform() const;

    // Makes the size along `axis` equal `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge, `inset` from it, `size` long along that edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    // Corners in world space (screen pixels for screen-space canvases), in the same order.
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Internal: the UI components on this object (kept up to date by the UI service).
    const UIComponents& uiComponents() const;

    // Internal: brings the Transform and this rectangle back in step (after a parent's size change,
    // a reparent or a move of the Transform by other code).
    void Sync() const;
    // The UI object's RectTransform, added when it has none.
    static RectTransform* Require(GameObject* gameObject);
    // The object's RectTransform, or null.
    static RectTransform* Of(const GameObject* gameObject);
    // Raised whenever any RectTransform's anchors, pivot, size or anchored position take a new value;
    // the UI service compares it to see whether laying out changed anything.
    static unsigned long long clock();

    void OnEnable() override;
    void OnDisable() override;
    bool IsRectTransform() const override { return true; }

private:
    Vector2 AnchorReference(const Rect& parent) const;
    void Adopt(const Vector3& local, const Rect& parent) const;
    void Write(const Rect& parent) const;
    void SyncChildren() const;
    // Applies a change of the fields: rewrites the Transform and lets children follow a new size.
    template <class F>
    void Change(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // Position state follows the Transform, so it may be refreshed while reading.
    mutable Vector3 anchoredPosition_{0.0f, 0.0f, 0.0f};
    mutable Vector3 written_{0.0f, 0.0f, 0.0f}; // the local position last written or adopted
    mutable Rect parentRect_;                   // the parent rectangle it was written against
    mutable const Transform* parent_ = nullptr; // the parent it was written under
    mutable bool tracking_ = false;             // false until the first sync with the Transform
    // The rectangle last worked out, kept while no rectangle, parent or rectangle component changed.
    mutable Rect rect_;
    mutable unsigned long long rectClock_ = ~0ull;
    mutable unsigned long long rectHierarchy_ = 0;
    mutable UIComponents components_;
    mutable unsigned long long componentsStamp_ = 0;
    mutable UISystem* system_ = nullptr; // the UI service, once there is one
    unsigned long long Stamp() const;
};

} // namespace engine
