#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace KorvelScripts {

class SO_Levels;
class UiProHuntLevelsHandler;

// One animal's button in the pro-hunt list: open once the animal before it is fully passed, with a
// star per passed level; a click plays the animal's first unpassed level.
class BtnLevel_ProHunt : public engine::Behaviour {
public:
    struct StructImages {
        engine::Ref<engine::Image> imgLocked;
        engine::Ref<engine::Image> imgUnlocked;
        engine::Ref<engine::Image> imgSelected;
    };
    // Read by no operation.
    struct StructSprites {
        engine::Sprite sprLocked;
        engine::Sprite sprUnlocked;
        engine::Sprite sprSelected;
    };

    bool isDebuggable = false;
    // The set that must be fully passed first.
    engine::Ref<SO_Levels> previousSoLevels;
    // This animal's set.
    engine::Ref<SO_Levels> mySoLevels;
    engine::Ref<UiProHuntLevelsHandler> sUiProHuntLevelsHandler;
    // Its position in the list.
    int levelId = 0;
    int mySibilingIndex = 0;
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::Image> myImage;
    // One border per possible passed count, 0 to the set's level count.
    std::vector<engine::Ref<engine::Image>> starsBorders;
    std::vector<engine::Ref<engine::Image>> stars;
    StructImages sttImages;
    StructSprites sttSprites;
    engine::Ref<engine::Text> txtLevelId;
    bool isInitialized = false;

    void FncUnlock(bool isUnlocked);
    void FncSelect(bool isSelected);
    // Chooses this animal: its first unpassed level (its last once all are passed).
    void PerformAction();

    void Start() override;

private:
    void Initialize();
};

} // namespace KorvelScripts
