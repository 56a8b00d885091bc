#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

class Graphic;
class Image;

// The colours of a control's states, laid over its target graphic.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};                           // idle
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};    // pointer over it
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};        // held down
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};       // the selected object
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f}; // not interactable
    float colorMultiplier = 1.0f;                                        // scales every state colour
    float fadeDuration = 0.1f; // kept for the scene set-up; changes are immediate
};

// Base of the controls (button, toggle, slider, scroll bar, input field): an interactable flag that
// also honours the canvas groups above, a state that follows the pointer, and a colour tint of the
// target graphic for each state.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // How a state shows on the target graphic.
    enum class Transition { None, ColorTint };
    // The control's state.
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    ~Selectable() override;

    // The control's own interactable flag.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // How states show.
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    // The state colours.
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    // The graphic the tint goes on (the graphic on the same object when not set).
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic as an image, or null.
    Image* image() const;

    // Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;
    // Enabled on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }
    // The state now.
    SelectionState currentSelectionState() const;
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows canvas groups that change under the control.
    void LateUpdate() override;

protected:
    Selectable();

    // Shows a state (the colour tint).
    virtual void DoStateTransition(SelectionState state);
    // Works out the state and shows it when it changed.
    void UpdateState();
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

private:
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    SelectionState shown_ = SelectionState::Normal;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool stateShown_ = false;
};

} // namespace engine
