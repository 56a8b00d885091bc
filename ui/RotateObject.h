/*
 * Holds the settings and running state of a rotator with one source of manual input at a time. The
 * two mouse modes are polled each frame from Update, while drag mode waits for OnDrag events.
 * Start fills the raycaster, event system and store references that are still unset.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/IEventSystemHandler.h"

#include <string>

namespace engine {
class EventSystem;
class GraphicRaycaster;
class Transform;
} // namespace engine

namespace KorvelScripts {

class UiWeaponStore;

// The store's preview rotator: turns a model by itself and with the mouse or a drag over the UI,
// and keeps turning the way of the last drag.
class RotateObject : public engine::Behaviour, public engine::IDragHandler {
public:
    // With None, only the automatic turn remains.
    enum class RotationMethods { None = 0, MouseInput = 1, MouseOverUi = 2, DragOverUi = 3 };

    bool autoRotate = true;
    engine::Vector3 autoRotationAngle{0.0f, 1.0f, 0.0f};
    float rotationSpeed = 10.0f;
    RotationMethods RotationMethod = RotationMethods::None;
    bool useMouseX = true;
    bool useMouseY = false;
    // Used in MouseOverUi mode as the text to look for in the name of the UI object under the
    // mouse.
    std::string uiNameToDetectDragOver = "UiDragRotater";
    // Turned by UI drags, and by the automatic turn when autoRotateTarget is on and autoRotate
    // off. The mouse modes turn the own object instead.
    engine::Ref<engine::Transform> targetToRotate;
    bool autoRotateTarget = false;
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    // Becomes -1 after input with a positive deltaX and 1 after a negative one.
    float rotateDirection = 1.0f;
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
    engine::EventSystem* targetEventSystem = nullptr;
    engine::Ref<UiWeaponStore> sUiWeaponStore;
    bool showDebugs = false;

    bool useMouseInput() const {
        return RotationMethod == RotationMethods::MouseInput ||
               RotationMethod == RotationMethods::MouseOverUi;
    }
    bool useMouseOverUiDrag() const { return RotationMethod == RotationMethods::MouseOverUi; }
    bool useUiSpecificDrag() const { return RotationMethod == RotationMethods::DragOverUi; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDrag(engine::PointerEventData& eventData) override;
    // Null is accepted and leaves drags with nothing to turn.
    void FncRotationTarget(engine::Transform* target);

private:
    void Register();
    void MouseDrag();
    void MouseDragOverNamedUi();
    void FollowHorizontalInput();
};

} // namespace KorvelScripts
