/*
 * Turns injected pointer changes into UI events. Each injection updates the state kept for its
 * pointer id, casts a ray, takes the first hit as the object under the pointer, and then runs the
 * hover, press, release or drag step, which calls handlers before the injection returns. State
 * that links the steps, such as the pressed object, drag target and hovered chain, lives in the
 * pointer's event data between calls. Text and keys take a separate path, through the selected
 * object.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Two presses on the same object must be closer together than this for the click count to rise.
constexpr double kDoubleClickSeconds = 0.3;

// The deepest object that holds both `a` and `b` (either may be null).
Transform* CommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) {
        return nullptr;
    }
    // Climbing from `a` makes the first match the deepest one. Objects in separate trees share no
    // root, and Hover then walks both branches to the top.
    for (Transform* t = a->transform(); t != nullptr; t = t->parent()) {
        Transform* other = b->transform();
        if (other == t || other->IsChildOf(t)) {
            return t;
        }
    }
    return nullptr;
}

// Every id other than -2 and -3 counts as the left button, fingers included.
PointerEventData::InputButton ButtonOf(int pointerId) {
    if (pointerId == -2) {
        return PointerEventData::InputButton::Right;
    }
    if (pointerId == -3) {
        return PointerEventData::InputButton::Middle;
    }
    return PointerEventData::InputButton::Left;
}

} // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    return &Engine::current().Get<EventSystem>();
}

void EventSystem::OnFrameBegin() {
    // The ids are copied and looked up again one by one because handlers called from Hover can
    // inject input, which changes the map. Ids below -1 are left out since those buttons do not
    // track hover.
    std::vector<int> ids;
    for (const auto& [id, state] : pointers_) {
        if (id >= -1) {
            ids.push_back(id);
        }
    }
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) {
            continue;
        }
        PointerEventData& data = it->second.data;
        std::vector<RaycastResult> hits;
        RaycastAll(data, hits);
        data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        Hover(data, data.pointerCurrentRaycast.gameObject.get());
    }
}

void EventSystem::OnPostRender() {
    transitions_.clear();
}

EventSystem::PointerState& EventSystem::StateFor(int pointerId, const Vector2& position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        PointerState state;
        // A new pointer starts at the given position, so its first event has a zero delta.
        state.data.pointerId = pointerId;
        state.data.position = position;
        state.data.button = ButtonOf(pointerId);
        it = pointers_.emplace(pointerId, std::move(state)).first;
    }
    return it->second;
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() ? &it->second.data : nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    GraphicRaycaster::CollectHits(nullptr, eventData.position, results);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = pointerData(pointerId);
    return data != nullptr && static_cast<bool>(data->pointerEnter);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    PointerEventData data;
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, PointerEventData& eventData) {
    // Select and deselect handlers may call back into this method; the flag stops such a call from
    // nesting a second change inside the first.
    if (selecting_) {
        Log::Warning("SetSelectedGameObject called while a selection change is running; ignored");
        return;
    }
    if (selected_.get() == selected) {
        return;
    }
    selecting_ = true;
    GameObject* previous = selected_.get();
    ExecuteEvents::Execute<IDeselectHandler>(previous, eventData, &IDeselectHandler::OnDeselect);
    // The switch sits between the two events: during OnDeselect the old object is still the
    // current selection, during OnSelect the new one is.
    selected_ = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, eventData, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over, PointerEventData& data) {
    // Pressing a child of the selected control finds that same control as nearest select handler
    // and keeps the selection. Pressing empty space finds null and clears it. Nothing new is
    // selected here.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selectable != selected_.get()) {
        SetSelectedGameObject(nullptr, data);
    }
}

void EventSystem::Hover(PointerEventData& data, GameObject* target) {
    if (target == nullptr || !data.pointerEnter) {
        // Without a target, or when the last entered object is gone, everything on the hovered
        // list gets its exit event. The loop runs over a copy because a handler may change the
        // list.
        auto hovered = data.hovered;
        for (const auto& h : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.get(), data, &IPointerExitHandler::OnPointerExit);
        }
        data.hovered.clear();
        if (target == nullptr) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == target) {
        return;
    }
    // Moving from one child of a panel to its sibling exits the first and enters the second, while
    // the panel, as common root, gets neither event. Moving from a child to the panel itself makes
    // the panel the root, so only the child side exits.
    Transform* common = CommonRoot(data.pointerEnter.get(), target);
    // Leave the old branch up to the shared ancestor, then enter the new one.
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t != nullptr && t != common; t = t->parent()) {
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, data, &IPointerExitHandler::OnPointerExit);
            std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.get() == go || !h; });
        }
    }
    data.pointerEnter = target;
    // Enter events run from the target upwards, and the hovered list keeps that child-first order.
    for (Transform* t = target->transform(); t != nullptr && t != common; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(go, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(go);
    }
}

void EventSystem::Press(PointerEventData& data, GameObject* over) {
    data.eligibleForClick = true;
    data.delta = Vector2::zero;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Clearing the old selection before the down event lets a selection made by a down handler
    // stand.
    DeselectIfSelectionChanged(over, data);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses still has to be remembered, or Release could
    // not match it and send the click.
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    double now = Engine::current().time().realtime;
    // The gap is measured from the previous press: presses on one object at 1.0, 1.2 and 1.6
    // seconds count 1, 2 and 1. A press given up to a drag leaves `lastPress` null, so the count
    // restarts.
    if (pressed != nullptr && pressed == data.lastPress.get() && now - data.clickTime < kDoubleClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = static_cast<float>(now);
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    // The drag target is searched for on its own and may be another object than the pressed one,
    // such as a draggable panel around a button.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::Release(PointerEventData& data, GameObject* over) {
    GameObject* pressed = data.pointerPress.get();
    // The up event goes to the pressed object wherever the pointer is now. The click also needs
    // the pointer to be over something whose nearest click handler is that object.
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (pressed != nullptr && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick);
    }
    data.eligibleForClick = false;
    data.lastPress = data.pointerPress;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // The end event is sent only if a drag really began; the flag and the drag target are cleared
    // after it, so the handler still sees both.
    if (GameObject* drag = data.pointerDrag.get(); drag != nullptr && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (drag == nullptr || !data.IsPointerMoving()) {
        return;
    }
    if (!data.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold_);
        // Comparing squares avoids a root. With a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag.
        bool far = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (!data.useDragThreshold || far) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) {
        return;
    }
    // Once dragging, the press no longer ends in a click.
    if (data.pointerPress.get() != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), data,
                                                  &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::InjectPointer(int pointerId, const Vector2& position, PointerAction action) {
    PointerState& state = StateFor(pointerId, position);
    PointerEventData& data = state.data;
    data.Reset();
    // The delta must be taken before the stored position is overwritten.
    data.delta = position - data.position;
    data.position = position;
    data.scrollDelta = Vector2::zero;

    std::vector<RaycastResult> hits;
    RaycastAll(data, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    bool finger = pointerId >= 0;
    // The right and middle buttons are the same physical mouse as -1, so letting them hover would
    // send enter and exit events twice.
    bool tracksHover = finger || pointerId == -1;

    switch (action) {
    case PointerAction::Down:
        if (state.down) {
            break; // already down: nothing new
        }
        state.down = true;
        // A finger has no hover before it lands, so entering first makes the enter event precede
        // the down event.
        if (tracksHover) {
            Hover(data, over);
        }
        Press(data, over);
        break;
    case PointerAction::Up:
        if (state.down) {
            state.down = false;
            Release(data, over);
        }
        // A lifted finger leaves everything it was over. Its transition is recorded before the
        // erase because `data` refers into the erased entry, and the early return keeps the code
        // below from using it.
        if (finger) {
            Hover(data, nullptr);
            transitions_.push_back({pointerId, action, position, data.pressPosition});
            pointers_.erase(pointerId);
            return;
        }
        if (tracksHover) {
            Hover(data, over);
        }
        break;
    case PointerAction::Move:
        if (tracksHover) {
            Hover(data, over);
        }
        Drag(data);
        break;
    }
    transitions_.push_back({pointerId, action, position, data.pressPosition});
}

void EventSystem::InjectScroll(int pointerId, const Vector2& position, const Vector2& scrollDelta) {
    PointerState& state = StateFor(pointerId, position);
    PointerEventData& data = state.data;
    data.Reset();
    data.delta = position - data.position;
    data.position = position;
    std::vector<RaycastResult> hits;
    RaycastAll(data, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    // The scroll amount is set just for this delivery and zeroed afterwards, so later events do
    // not carry it. A scroll changes neither the hover state nor the transitions.
    data.scrollDelta = scrollDelta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.get(), data,
                                                    &IScrollHandler::OnScroll);
    data.scrollDelta = Vector2::zero;
}

void EventSystem::SubmitText(std::string_view text) {
    GameObject* selected = selected_.get();
    auto* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
    // Text is dropped unless the selected object has a focused input field; ProcessKey applies the
    // same test.
    if (field != nullptr && field->isFocused()) {
        field->SubmitText(text);
    }
}

void EventSystem::ProcessKey(KeyCode key) {
    GameObject* selected = selected_.get();
    auto* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
    if (field != nullptr && field->isFocused()) {
        field->ProcessKey(key);
    }
}

} // namespace engine
