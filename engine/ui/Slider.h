#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Camera;
class RectTransform;

// A value between a minimum and a maximum set by dragging a handle (or pressing anywhere along the
// track). The fill rectangle stretches from the start to the value (or a filled image fills that
// far) and the handle sits at the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // Which way the value grows.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider();
    ~Slider() override;

    // The smallest value.
    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    // The largest value.
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    // Whether the value snaps to whole numbers.
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // The value, limited to the range (and rounded for whole numbers).
    float value() const;
    // Sets the value; `onValueChanged` runs when it changed.
    void SetValue(float value);
    // Sets the value without calling `onValueChanged`.
    void SetValueWithoutNotify(float value);
    // The value as 0..1 over the range.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    // Which way the value grows.
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    // The rectangle stretched from the start to the value (often with an image), or null.
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* rect);
    // The rectangle placed at the value, or null.
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect);
    // Listeners called with the new value.
    EventList<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const;
    bool reversed() const;

    EventList<float> onValueChanged_;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Vector2 offset_;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    bool wholeNumbers_ = false;
};

} // namespace engine
