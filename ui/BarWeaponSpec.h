#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace KorvelScripts {

class UiSpecSlot;

// One stat row of the weapon store: a fill bar (current level and this weapon's ceiling against the
// set's full scale) or a row of slots, one per level.
class BarWeaponSpec : public engine::Behaviour {
public:
    // The row's look has been chosen.
    bool IsStarted = false;
    engine::Ref<engine::CanvasGroup> cgFillBarHolder;
    // Only decides which fields the designer sees.
    bool isUpgradeBar = false;
    engine::Ref<engine::Image> imgCurrentSpec;
    engine::Ref<engine::Image> imgTargetSpec;
    engine::Ref<engine::Image> imgMaxSpec;
    engine::Ref<engine::Text> txtCurrentSpec;
    engine::Ref<engine::Text> txtTargetSpec;
    engine::Ref<engine::Text> txtMaxSpec;
    engine::Ref<engine::CanvasGroup> cgSpecSlotBarHolder;
    engine::Ref<engine::Transform> SpecHolder;
    // Slot templates (switched-off scene objects carrying a UiSpecSlot).
    engine::Ref<engine::GameObject> UiSpecSlot;
    engine::Ref<engine::GameObject> UiSpecSlotSmall;
    bool useSmallSpecUi = false;
    // The created slots, in order.
    std::vector<engine::Ref<KorvelScripts::UiSpecSlot>> uiSpecSlots;

    // Once per row: the fill look without slots, the slot look with them.
    void ShowSpecsCanvasGroup(bool useSpecSlots);
    // Alpha 1 or 0, interactable and ray blocking equal to `isOn`.
    static void ChangeCanvasGroup(engine::CanvasGroup* group, bool isOn);
    void FncUpdateSpecs(int specSlotsCount, float currentSpec, float maxSpec, float totalSpec);
    // Fills current / total and max / total; a zero total shows empty fills.
    void FncUpdateSpecBars(float currentSpec, float maxSpec, float totalSpec);
    // Fills slots 0 to `slotsCount` that exist and shows the two values.
    void FncUpdateSpecSlots(int slotsCount, float currentSpec, float maxSpec);
    // Replaces the row's slots with `specSlotsCount` new ones.
    void FncInstantiateSlots(int specSlotsCount);
    void EmptyAllSlotsExceptFirst();

    // A stat value as the labels show it: 10 for ten, 0.35 for a fraction.
    static std::string FormatValue(float value);

private:
    void ShowValues(float currentSpec, float maxSpec);
};

} // namespace KorvelScripts
