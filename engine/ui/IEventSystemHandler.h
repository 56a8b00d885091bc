#pragma once

namespace engine {

class PointerEventData;

// Base of the interfaces a component implements to receive UI events. The event system delivers
// each event to the object under the pointer, or to the nearest ancestor with a matching handler.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

// A pointer went down over the object.
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// The pointer that went down over the object was released (anywhere).
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and release on the same object, without a drag in between.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// The pointer came over the object (or one of its children).
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

// The pointer left the object and its children.
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// A press may turn into a drag (sent at the press, before any movement).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

// A pressed pointer moved past the drag threshold.
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

// A dragging pointer moved.
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

// A dragging pointer was released.
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// The wheel turned while the pointer was over the object.
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

// The object became the event system's selected object.
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(PointerEventData& eventData) = 0;
};

// The object stopped being the selected object.
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(PointerEventData& eventData) = 0;
};

} // namespace engine
