#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A bar with a handle whose length is `size` of the track and whose place is `value` (0..1):
// the scroll bar of a scroll view, or a free-standing one. Dragging the handle moves it; a press on
// the track beside the handle moves it one handle length towards the press.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    // Which way the value grows.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar();
    ~Scrollbar() override;

    // The handle's place along the track, 0..1.
    float value() const;
    // Sets the value; `onValueChanged` runs when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The handle's length as a fraction of the track, 0..1.
    float size() const { return size_; }
    void SetSize(float size);
    // Positions the value snaps to (0 or 1: none).
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);
    // Which way the value grows.
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    // The handle's rectangle (a child of the track), or null.
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* rect);
    // Listeners called with the new value.
    EventList<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const;
    bool reversed() const;

    EventList<float> onValueChanged_;
    Ref<RectTransform> handleRect_;
    Vector2 offset_;
    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Direction direction_ = Direction::LeftToRight;
};

} // namespace engine
