#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click on it (press and release over it, no drag) runs `onClick` while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button();
    ~Button() override;

    // Listeners called on each click.
    EventList<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    EventList<> onClick_;
};

} // namespace engine
