/*
 * Keeps a 0..1 value and shows it by placing a handle through its anchors, as fractions of the
 * track. Presses and drags are turned into a value and go through Set, which clamps, redraws and
 * notifies, as do calls from code. The stored value stays unsnapped; value() applies the steps on
 * reading, and drawing and events use that snapped result. Selectable supplies the pressed and
 * selected states, so the overrides of its methods call the base first.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Scrollbar::Scrollbar() = default;
Scrollbar::~Scrollbar() = default;

int Scrollbar::axis() const {
    return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
}

bool Scrollbar::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

// Rounds to the nearest of the evenly spaced steps: with 5 steps, 0.6 * 4 = 2.4 rounds to 2 and
// gives 0.5. Fewer than 2 steps leave the value alone, which also keeps the divisor above zero.
float Scrollbar::value() const {
    float v = value_;
    if (numberOfSteps_ > 1) {
        v = Mathf::Round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    }
    return v;
}

void Scrollbar::SetValue(float value) {
    Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

// Compares snapped values, so a drag within one step stays silent. The handle is redrawn before
// listeners run, so they find it in its new place.
void Scrollbar::Set(float value, bool notify) {
    float before = this->value();
    value_ = Mathf::Clamp01(value);
    float now = this->value();
    UpdateVisuals();
    if (notify && before != now) {
        onValueChanged_.Invoke(now);
    }
}

void Scrollbar::SetSize(float size) {
    size_ = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = steps;
    Set(value_, true);
}

void Scrollbar::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (handle == nullptr) {
        return;
    }
    int a = axis();
    Vector2 anchorMin = Vector2::zero;
    Vector2 anchorMax = Vector2::one;
    // The handle can travel only the part of the track it does not cover. Value 0.5 with size 0.2
    // gives 0.4, so the anchors span 0.4 to 0.6; across the track they keep the full 0 to 1.
    float movement = value() * (1.0f - size_);
    if (reversed()) {
        anchorMin[a] = 1.0f - movement - size_;
        anchorMax[a] = 1.0f - movement;
    } else {
        anchorMin[a] = movement;
        anchorMax[a] = movement + size_;
    }
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
}

// Asked again at each event, so a bar that stops being interactable during a drag no longer
// follows the pointer.
bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* handle = handleRect_.get();
    RectTransform* track = handle != nullptr ? handle->parentRectTransform() : nullptr;
    if (track == nullptr) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position,
                                                                  eventData.pressEventCamera(), local)) {
        return;
    }
    int a = axis();
    Rect area = track->rect();
    // Where the handle's lower corner goes, measured from the track's lower corner.
    Vector2 handleCentre = local - offset_ - area.position();
    // The rectangle's size less sizeDelta is the span between the anchors, so half of it leads
    // from the centre to the lower corner. On a track of 200 with size 0.2 the span is 40 and 160
    // remains; a centre at 100 gives a corner at 80 and t = 0.5.
    Vector2 handleCorner = handleCentre - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
    float remaining = area.size()[a] * (1.0f - size_);
    // A handle that fills the track has nowhere to go, and the division below needs a positive
    // length.
    if (remaining <= 0.0f) {
        return;
    }
    float t = Mathf::Clamp01(handleCorner[a] / remaining);
    SetValue(reversed() ? 1.0f - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = handleRect_.get();
    if (handle == nullptr || RectTransformUtility::RectangleContainsScreenPoint(
                                 handle, eventData.position, eventData.pressEventCamera())) {
        return;
    }
    // A press on the track steps one handle length towards the press.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position,
                                                                  eventData.pressEventCamera(), local)) {
        return;
    }
    // The local origin is the handle's pivot, so the sign tells on which side the press fell. A
    // reversed bar flips it, because its value grows the other way.
    float side = local[axis()] < 0.0f ? -1.0f : 1.0f;
    // A handle of size 0 still needs a step, or presses on the track would do nothing.
    float step = size_ > 0.0f ? size_ : 0.1f;
    SetValue(value() + (reversed() ? -side : side) * step);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData) || handleRect_.get() == nullptr) {
        return;
    }
    // A drag that began outside the handle keeps 0, which brings the handle's centre to the
    // pointer.
    offset_ = Vector2::zero;
    RectTransform* handle = handleRect_.get();
    if (RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.pressPosition,
                                                           eventData.pressEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.pressPosition,
                                                                     eventData.pressEventCamera(), local)) {
            // Remembers where the handle was gripped, so it does not jump to centre itself under
            // the pointer. The press position is used because the pointer may have moved since.
            offset_ = local - handle->rect().center();
        }
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData) || handleRect_.get() == nullptr) {
        return;
    }
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Asks for the drag to begin without the usual travel distance, so the handle follows small
    // movements.
    eventData.useDragThreshold = false;
}

} // namespace engine
