#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

class RectTransform;
class Scrollbar;

// A scroll view: the `content` rectangle moves inside the `viewport` when dragged or scrolled.
// Clamped content stops at the viewport's edges; elastic content may be pulled past them and
// springs back; with inertia, a released drag glides on and slows down. Positions are reported as
// 0..1 along each axis (0 left / bottom, 1 right / top).
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // What happens at the edges of the content.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect();
    ~ScrollRect() override;

    // The moving rectangle (usually a child of the viewport).
    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content);
    // The visible window (this object's own rectangle when null).
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* viewport);
    // Whether the content moves sideways.
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    // Whether the content moves up and down.
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    // Behaviour at the edges.
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    // Seconds an elastic overshoot takes to spring back (roughly).
    float elasticity() const { return elasticity_; }
    void SetElasticity(float elasticity) { elasticity_ = elasticity; }
    // Whether the content glides on after a drag.
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // Fraction of the gliding speed kept after one second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    // Pixels moved per wheel step.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }
    // Linked scroll bars, kept in step both ways (null for none).
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    // The content's gliding speed in units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
    // Stops any gliding.
    void StopMovement() { velocity_ = Vector2::zero; }

    // Scroll position along both axes, 0..1.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    // Scroll position sideways: 0 shows the left edge of the content, 1 the right edge.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // Scroll position up and down: 0 shows the bottom of the content, 1 the top.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Listeners called with the normalized position whenever the content moved.
    EventList<Vector2>& onValueChanged() { return onValueChanged_; }

    // The viewport's rectangle in its own space, and the content's bounds in that space.
    Rect viewBounds() const;
    Rect contentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // Springs back, glides and reports movement (on unscaled time).
    void LateUpdate() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectTransform* viewRect() const;
    // Content bounds, grown to the view's size where the content is smaller (kept at its pivot).
    Rect ContentBoundsIn(const Rect& view) const;
    // How far the content must move so that, shifted by `delta`, it covers the view.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedAxis(float value, int axis);
    void UpdateScrollbars(const Vector2& offset);
    // Links a scroll bar of one axis both ways, unlinking the one before.
    void Link(Ref<Scrollbar>& slot, int& listener, Scrollbar* scrollbar, int axis);
    void UpdatePrevious();
    static float RubberDelta(float overStretching, float viewSize);

    EventList<Vector2> onValueChanged_;
    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    int horizontalListener_ = 0;
    int verticalListener_ = 0;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    bool horizontal_ = true;
    bool vertical_ = true;

    Vector2 velocity_;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 previousPosition_;
    Rect previousView_;
    Rect previousContent_;
    bool dragging_ = false;
    bool scrolling_ = false;
    bool hasPrevious_ = false;
    bool updatingScrollbars_ = false;
};

} // namespace engine
