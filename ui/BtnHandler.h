#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/IEventSystemHandler.h"
#include "framework/StructEnableDisableGos.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace KorvelScripts {

// Pointer moments a button could answer; read by no operation.
enum class EnumPointerStages { Click = 0, Down = 1, Up = 2, Enter = 3, Exit = 4 };

// The general menu button: on a click it switches its objects, plays the button sound and runs its
// event list.
class BtnHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    // An analytics event a designer noted on the button; read by no operation.
    struct StructAnalyticsEvent {
        bool isLogEvent = false;
        bool useParameters = false;
        std::string eventName;
        std::string parameterName;
        std::string parameterValue;
    };

    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::Image> myImage;
    // Objects switched on a click.
    std::vector<StructEnableDisableGos> sttEnableDisableGos;
    // Run on a click, after the switch and the sound.
    engine::EventList<> EventsOnClick;
    // Read by no operation.
    EnumPointerStages enmPointerStage = EnumPointerStages::Click;
    StructAnalyticsEvent analyticsEvent;
    std::vector<StructEnableDisableGos> SttEnableDisableGos;
    engine::EventList<> OnClick;

    // Switch, sound and events; only while enabled.
    void PerformAction();
    // Applies the switch list entry by entry (canvas, else canvas group, else the object).
    void EnableDisableGos();
    // Takes the own button and image when unset.
    void GetPersonalData();
    // Designer command: copies the older switch list into the current one.
    void CopyStructArrays();

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

} // namespace KorvelScripts
