/*
 * Moves a content rectangle behind a view in answer to drags, wheel steps, scroll bars and calls
 * from code. Input handlers write the content's anchored position at once, while LateUpdate does
 * what needs time: springing back, gliding, measuring the drag speed, and telling bars and
 * listeners of changes. Edge handling goes through CalculateOffset, which compares both rectangles
 * in the view's local space. OnDrag, OnScroll, LateUpdate and SetNormalizedAxis refresh the layout
 * before they read bounds, since stale rectangles would give wrong offsets. Bars and content drive
 * each other, and updatingScrollbars_ keeps that from looping.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {
namespace {

// Gaps up to this size count as none, so rounding in the bounds does not keep the spring running.
constexpr float kEdgeTolerance = 0.001f;

} // namespace

ScrollRect::ScrollRect() = default;
ScrollRect::~ScrollRect() = default;

void ScrollRect::Awake() {
    RectTransform::Require(gameObject());
}

void ScrollRect::OnEnable() {
    // The next LateUpdate then records a fresh baseline and sets the bars without calling
    // onValueChanged.
    hasPrevious_ = false;
}

void ScrollRect::OnDisable() {
    // Drag and glide end here, so enabling the object again does not resume an old motion.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2::zero;
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    // Positions of the former content mean nothing for the new one: without this, the swap would
    // be reported as a move and could enter the measured drag speed.
    hasPrevious_ = false;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    hasPrevious_ = false;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    Link(horizontalScrollbar_, horizontalListener_, scrollbar, 0);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    Link(verticalScrollbar_, verticalListener_, scrollbar, 1);
}

// The slot and listener must belong to the same axis, because the id stored here is what removes
// the callback later. A null scrollbar only unlinks the old one.
void ScrollRect::Link(Ref<Scrollbar>& slot, int& listener, Scrollbar* scrollbar, int axis) {
    if (Scrollbar* old = slot.get()) {
        old->onValueChanged().RemoveListener(listener);
    }
    slot = scrollbar;
    if (scrollbar == nullptr) {
        return;
    }
    // The callback holds a Ref and looks it up on each call, because the bar may outlive this
    // object.
    Ref<ScrollRect> self(this);
    listener = scrollbar->onValueChanged().AddListener([self, axis](float value) {
        // Changes made by UpdateScrollbars come back here while the flag is set and are dropped.
        // Otherwise a clamped or snapped bar value would be written back to the content.
        if (ScrollRect* s = self.get(); s != nullptr && !s->updatingScrollbars_) {
            s->SetNormalizedAxis(value, axis);
        }
    });
    // The new bar shows the current position at once instead of waiting for a change.
    UpdateScrollbars(CalculateOffset(Vector2::zero));
}

RectTransform* ScrollRect::viewRect() const {
    RectTransform* view = viewport_.get();
    return view != nullptr ? view : RectTransform::Require(gameObject());
}

Rect ScrollRect::viewBounds() const {
    return viewRect()->rect();
}

// Takes the content's corners through world space into the view's space, so rotated or scaled
// content yields its enclosing upright box. Starting lo and hi at opposite extremes lets the first
// corner replace both.
Rect ScrollRect::contentBounds() const {
    RectTransform* content = content_.get();
    if (content == nullptr) {
        return {};
    }
    Transform* view = viewRect()->transform();
    Vector2 lo{1e30f, 1e30f};
    Vector2 hi{-1e30f, -1e30f};
    for (const Vector3& corner : content->GetWorldCorners()) {
        Vector3 local = view->InverseTransformPoint(corner);
        lo = Vector2::Min(lo, {local.x, local.y});
        hi = Vector2::Max(hi, {local.x, local.y});
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Rect ScrollRect::ContentBoundsIn(const Rect& view) const {
    Rect bounds = contentBounds();
    RectTransform* content = content_.get();
    Vector2 pivot = content != nullptr ? content->pivot() : Vector2{0.5f, 0.5f};
    Vector2 size = bounds.size();
    Vector2 centre = bounds.center();
    // Content smaller than the view counts as view-sized, growing away from its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = view.size()[axis] - size[axis];
        if (excess > 0.0f) {
            // A pivot of 0 keeps the lower edge in place, a pivot of 1 the upper one. With a view
            // of 100, content of 40 and pivot 0, the excess is 60 and the centre moves by +30,
            // matching the half size that grows from 20 to 50.
            centre[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = view.size()[axis];
        }
    }
    Rect grown;
    grown.SetSize(size);
    grown.SetCenter(centre);
    return grown;
}

// Works on the current bounds plus delta, so callers can test a move before making it.
// ContentBoundsIn makes the content at least view-sized, so a gap can open at only one end of an
// axis. A locked axis keeps 0, as do unrestricted movement and absent content.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted || content_.get() == nullptr) {
        return offset;
    }
    Rect view = viewBounds();
    Rect content = ContentBoundsIn(view);
    if (horizontal_) {
        float minOffset = view.xMin() - (content.xMin() + delta.x);
        float maxOffset = view.xMax() - (content.xMax() + delta.x);
        // Negative means the content's left edge lies to the right of the view's. For a view from
        // 0 to 100 and content from 20 to 320 the result is -20, which closes the gap.
        if (minOffset < -kEdgeTolerance) {
            offset.x = minOffset;
        } else if (maxOffset > kEdgeTolerance) {
            offset.x = maxOffset;
        }
    }
    if (vertical_) {
        float minOffset = view.yMin() - (content.yMin() + delta.y);
        float maxOffset = view.yMax() - (content.yMax() + delta.y);
        // Positive means the content's top lies below the view's top, so the content must move up.
        if (maxOffset > kEdgeTolerance) {
            offset.y = maxOffset;
        } else if (minOffset < -kEdgeTolerance) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Damps an overshoot so that it approaches viewSize without passing it, and keeps the sign. In a
// view of 200, a pull of 100 gives 1 - 1 / 1.275, about 0.216, times 200: about 43 units. An empty
// view returns 0, which avoids a division by zero.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

// Holds locked axes at their current place, whatever the caller worked out for them, and skips the
// write when nothing changes.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.get();
    if (content == nullptr) {
        return;
    }
    Vector2 current = content->anchoredPosition();
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        // A press catches gliding content even if no drag follows.
        velocity_ = Vector2::zero;
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        content_.get() == nullptr) {
        return;
    }
    UISystem::Get().RefreshIfNeeded();
    pointerStartLocal_ = Vector2::zero;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.position, eventData.pressEventCamera(), pointerStartLocal_);
    // OnDrag works from this start pair rather than from the last event, so the rubber-band
    // damping does not build up from one event to the next.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        content_.get() == nullptr) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), local)) {
        return;
    }
    UISystem::Get().RefreshIfNeeded();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The intended move is passed as a delta because the bounds still reflect the present
    // position.
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This puts the content exactly on the edge. The offset points back inside, so subtracting its
    // damped form below leads outside again.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // Past the edge the content follows the pointer less and less, like a rubber band.
        Rect view = viewBounds();
        if (offset.x != 0.0f) {
            position.x -= RubberDelta(offset.x, view.width);
        }
        if (offset.y != 0.0f) {
            position.y -= RubberDelta(offset.y, view.height);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    // velocity_ keeps the speed measured during the drag, and LateUpdate glides on from it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || content_.get() == nullptr) {
        return;
    }
    UISystem::Get().RefreshIfNeeded();
    Vector2 delta = eventData.scrollDelta;
    // A wheel turned away from the user shows what is above: the content moves down.
    delta.y *= -1.0f;
    // With one axis free, the stronger wheel direction drives it: on a vertical-only view a delta
    // of (3, -1) becomes (0, 3).
    if (vertical_ && !horizontal_) {
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    if (eventData.IsScrolling()) {
        // Makes LateUpdate spring back more softly in this frame; it clears the flag at its end.
        scrolling_ = true;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may step past the edge here and is brought back by LateUpdate.
    if (movementType_ == MovementType::Clamped) {
        position += CalculateOffset(position - content_->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

// Each axis springs, glides or stands still, and the drag speed is measured before UpdatePrevious
// replaces the old position. With dt at 0 the movement is skipped, as the speed would divide by
// zero, yet bars and listeners are still served.
void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (content == nullptr) {
        return;
    }
    UISystem::Get().RefreshIfNeeded();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero);
    if (dt > 0.0f) {
        if (!dragging_ && (offset != Vector2::zero || velocity_ != Vector2::zero)) {
            Vector2 position = content->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // The spring takes over the glide's speed, so content that runs past an edge slows
                // and turns smoothly.
                if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                    float speed = velocity_[axis];
                    float smoothTime = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                    position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                       smoothTime, Mathf::Infinity, dt);
                    if (Mathf::Abs(speed) < 1.0f) {
                        speed = 0.0f;
                    }
                    velocity_[axis] = speed;
                } else if (inertia_) {
                    // Raising the rate to dt makes the loss independent of frame length: at 0.135,
                    // a speed of 1000 falls to 135 after one second, however many frames that
                    // took. Below 1 it is cut to 0 to end the long tail of the decay.
                    velocity_[axis] *= Mathf::Pow(decelerationRate_, dt);
                    if (Mathf::Abs(velocity_[axis]) < 1.0f) {
                        velocity_[axis] = 0.0f;
                    }
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0.0f;
                }
            }
            // Checked after the move, so a fast glide does not end the frame past the edge.
            if (movementType_ == MovementType::Clamped) {
                position += CalculateOffset(position - content->anchoredPosition());
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_ && hasPrevious_) {
            Vector2 measured = (content->anchoredPosition() - previousPosition_) / dt;
            // Blends readings over several frames: at a dt of 0.02 a fifth of the gap to the new
            // reading is closed, so one jerky frame does not decide the glide.
            velocity_ = Vector2::Lerp(velocity_, measured, dt * 10.0f);
        }
    }
    Rect view = viewBounds();
    Rect bounds = ContentBoundsIn(view);
    // Resizing the view or the content counts like a move, since it can change the normalized
    // position too. Without a baseline the bars are set but no event is sent.
    if (!hasPrevious_ || view != previousView_ || bounds != previousContent_ ||
        content->anchoredPosition() != previousPosition_) {
        UpdateScrollbars(offset);
        if (hasPrevious_) {
            onValueChanged_.Invoke(normalizedPosition());
        }
        UpdatePrevious();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevious() {
    RectTransform* content = content_.get();
    previousPosition_ = content != nullptr ? content->anchoredPosition() : Vector2::zero;
    previousView_ = viewBounds();
    previousContent_ = ContentBoundsIn(previousView_);
    hasPrevious_ = true;
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
    Rect view = viewBounds();
    Rect content = ContentBoundsIn(view);
    updatingScrollbars_ = true;
    if (Scrollbar* bar = horizontalScrollbar_.get()) {
        bar->SetSize(content.width > 0.0f
                         ? Mathf::Clamp01((view.width - Mathf::Abs(offset.x)) / content.width)
                         : 1.0f);
        bar->SetValue(horizontalNormalizedPosition());
    }
    if (Scrollbar* bar = verticalScrollbar_.get()) {
        bar->SetSize(content.height > 0.0f
                         ? Mathf::Clamp01((view.height - Mathf::Abs(offset.y)) / content.height)
                         : 1.0f);
        bar->SetValue(verticalNormalizedPosition());
    }
    updatingScrollbars_ = false;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetNormalizedAxis(position.x, 0);
    SetNormalizedAxis(position.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect view = viewBounds();
    Rect content = ContentBoundsIn(view);
    // Nothing is hidden here and the division below could be by zero, so the answer is one end or
    // the other.
    if (content.width <= view.width || Mathf::Approximately(content.width, view.width)) {
        return view.xMin() > content.xMin() ? 1.0f : 0.0f;
    }
    // With the view from 0 to 100 and content from -75 to 225 this is 75 / 200 = 0.375. During
    // overshoot the result leaves 0..1.
    return (view.xMin() - content.xMin()) / (content.width - view.width);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedAxis(value, 0);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect view = viewBounds();
    Rect content = ContentBoundsIn(view);
    if (content.height <= view.height || Mathf::Approximately(content.height, view.height)) {
        return view.yMin() > content.yMin() ? 1.0f : 0.0f;
    }
    return (view.yMin() - content.yMin()) / (content.height - view.height);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedAxis(value, 1);
}

// Inverts the normalized getters: 0.375 with 200 units hidden puts the content's lower edge 75
// before the view's. The value is not clamped, and the position is written directly, so this also
// moves an axis that is locked for the user.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* content = content_.get();
    if (content == nullptr) {
        return;
    }
    UISystem::Get().RefreshIfNeeded();
    Rect view = viewBounds();
    Rect bounds = ContentBoundsIn(view);
    float hidden = bounds.size()[axis] - view.size()[axis];
    float wantedMin = view.min()[axis] - value * hidden;
    float shift = wantedMin - bounds.min()[axis];
    if (Mathf::Abs(shift) > 0.01f) {
        Vector2 position = content->anchoredPosition();
        position[axis] += shift;
        content->SetAnchoredPosition(position);
        // A glide still running would carry the content away from the requested place.
        velocity_[axis] = 0.0f;
    }
}

} // namespace engine
