/*
 * Turns presses and drags along a track into a value between two limits, and shows that value
 * through the anchors of a fill and a handle rectangle. Value changes from drags and setters alike
 * go through Set, which clamps, stores, redraws and then tells the listeners. UpdateDrag converts
 * the pointer position into a 0 to 1 fraction of the track, and UpdateVisuals converts the value
 * back into such a fraction. The grab offset is set on a press and read by the drags that follow
 * it.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

RectTransform* ParentRect(RectTransform* rect) {
    return rect != nullptr ? rect->parentRectTransform() : nullptr;
}

} // namespace

Slider::Slider() = default;
Slider::~Slider() = default;

// Index into a Vector2 (0 for x, 1 for y), so the drag and anchor code serves both orientations.
int Slider::axis() const {
    return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
}

// Anchor fractions grow rightwards and upwards, so the two opposite directions use 1 minus the
// fraction.
bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::ClampValue(float value) const {
    float v = Mathf::Clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

float Slider::value() const {
    return wholeNumbers_ ? Mathf::Round(value_) : value_;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    float clamped = ClampValue(value);
    // An equal value still redraws, because the limits may have moved: 5 in 0..10 sits at 0.5, but
    // at 0.25 once the maximum is 20.
    if (value_ == clamped) {
        UpdateVisuals();
        return;
    }
    // Stored and drawn before the listeners run, so a listener that reads the slider sees the new
    // value.
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged_.Invoke(clamped);
    }
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // Pulls the stored value inside the new limit: a value of 2 becomes 3 under a minimum of 3,
    // and listeners hear of it.
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(value_, false);
}

void Slider::UpdateVisuals() {
    float nv = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        // A filled image is cut by its fill amount, so its rectangle keeps the full track.
        // Otherwise the anchors stretch it: at 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed.
        auto* image = fill->GetComponent<Image>();
        if (image != nullptr && image->type() == Image::Type::Filled) {
            image->SetFillAmount(nv);
        } else if (reversed()) {
            anchorMin[a] = 1.0f - nv;
        } else {
            anchorMax[a] = nv;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        // Equal anchors pin the handle to one point along the axis, while it still stretches
        // across the other.
        anchorMin[a] = anchorMax[a] = reversed() ? 1.0f - nv : nv;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    RectTransform* clickRect = ParentRect(handleRect_.get());
    if (clickRect == nullptr) {
        clickRect = ParentRect(fillRect_.get());
    }
    int a = axis();
    // Without a track, or with one of no length, there is nothing to divide by and the value
    // stays.
    if (clickRect == nullptr || clickRect->rect().size()[a] <= 0.0f) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData.position, camera,
                                                                  local)) {
        return;
    }
    Rect area = clickRect->rect();
    local -= area.position();
    // On a track 200 long, a point 150 along with no offset gives 0.75, which is 7.5 in 0..10, or
    // 2.5 when reversed. Points past the ends clamp to them.
    float t = Mathf::Clamp01((local - offset_)[a] / area.size()[a]);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press, so an earlier grab does not shift a press on the track.
    offset_ = Vector2::zero;
    RectTransform* handle = handleRect_.get();
    Vector2 press = eventData.position;
    if (handle != nullptr && ParentRect(handle) != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, press, eventData.pressEventCamera())) {
        // Grabbing the handle keeps the grab point under the pointer instead of jumping to it.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, press,
                                                                     eventData.pressEventCamera(), local)) {
            offset_ = local;
        }
    } else {
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) {
        return;
    }
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

} // namespace engine
