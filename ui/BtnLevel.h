#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class LayoutElement;
class Text;
} // namespace engine

namespace KorvelScripts {

class UiLevelsHandler;
class UiMainMenu;

// One level's button in a level list: locked, open or selected, and a click selects its level.
class BtnLevel : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    // Read by no operation.
    struct StructImages {
        engine::Ref<engine::Image> imgLocked;
        engine::Ref<engine::Image> imgUnlocked;
        engine::Ref<engine::Image> imgSelected;
    };
    // The looks of the three states.
    struct StructCanvasGroups {
        engine::Ref<engine::CanvasGroup> cgLocked;
        engine::Ref<engine::CanvasGroup> cgUnlocked;
        engine::Ref<engine::CanvasGroup> cgSelected;
    };
    // Read by no operation.
    struct StructSprites {
        engine::Sprite sprLocked;
        engine::Sprite sprUnlocked;
        engine::Sprite sprSelected;
    };

    // Kept but not used.
    engine::Ref<UiMainMenu> sUiMainMenu;
    engine::Ref<UiLevelsHandler> sUiLevelsHandler;
    // Its position among its siblings: its level index.
    int mySibilingIndex = 0;
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::Image> myImage;
    engine::Ref<engine::LayoutElement> myLayoutElement;
    StructImages sttImages;
    StructCanvasGroups sttCanvasGroups;
    StructSprites sttSprites;
    engine::Ref<engine::Text> txtLevelId;
    bool isStarted = false;

    // Open or locked; shows the level's number.
    void FncUnlock(bool isUnlocked);
    // Selected or not.
    void FncSelect(bool isSelected);

    void Awake() override;
    void Start() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    // The first-frame set-up; a failure leaves `isStarted` clear so the next call tries again.
    void Begin();
};

} // namespace KorvelScripts
