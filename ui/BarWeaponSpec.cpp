/*
 * Shows one stat in two forms, as fill images measured against a total and as a row of slot
 * copies, with the same two value labels for both. FncUpdateSpecs refreshes both forms, while
 * ShowSpecsCanvasGroup decides which one is visible. Slots have to be created by
 * FncInstantiateSlots before an update can fill them, because the update only walks the existing
 * list.
 */
#include "ui/BarWeaponSpec.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiSpecSlot.h"

#include <sstream>

namespace KorvelScripts {

void BarWeaponSpec::ShowSpecsCanvasGroup(bool useSpecSlots) {
    // FncInstantiateSlots sets this flag too, so the look has to be chosen before the slots are
    // created; afterwards this call changes nothing.
    if (IsStarted) {
        return;
    }
    ChangeCanvasGroup(cgFillBarHolder.get(), !useSpecSlots);
    ChangeCanvasGroup(cgSpecSlotBarHolder.get(), useSpecSlots);
    IsStarted = true;
}

void BarWeaponSpec::ChangeCanvasGroup(engine::CanvasGroup* group, bool isOn) {
    if (group == nullptr) {
        return;
    }
    group->SetAlpha(isOn ? 1.0f : 0.0f);
    group->SetInteractable(isOn);
    group->SetBlocksRaycasts(isOn);
}

void BarWeaponSpec::FncUpdateSpecs(int specSlotsCount, float currentSpec, float maxSpec, float totalSpec) {
    FncUpdateSpecBars(currentSpec, maxSpec, totalSpec);
    FncUpdateSpecSlots(specSlotsCount, currentSpec, maxSpec);
}

void BarWeaponSpec::FncUpdateSpecBars(float currentSpec, float maxSpec, float totalSpec) {
    // A set whose scale is zero has nothing to measure against: empty fills, never NaN.
    const bool scaled = totalSpec != 0.0f;
    // With current 30, max 60 and total 120 the fills become 0.25 and 0.5.
    if (imgCurrentSpec) {
        imgCurrentSpec->SetFillAmount(scaled ? currentSpec / totalSpec : 0.0f);
    }
    if (imgMaxSpec) {
        imgMaxSpec->SetFillAmount(scaled ? maxSpec / totalSpec : 0.0f);
    }
    ShowValues(currentSpec, maxSpec);
}

void BarWeaponSpec::FncUpdateSpecSlots(int slotsCount, float currentSpec, float maxSpec) {
    EmptyAllSlotsExceptFirst();
    // The bound is inclusive: a count of 2 in a row of five fills slots 0, 1 and 2 and leaves 3
    // and 4 empty. The size check stops a count larger than the row.
    for (int i = 0; i <= slotsCount && i < static_cast<int>(uiSpecSlots.size()); ++i) {
        if (KorvelScripts::UiSpecSlot* slot = uiSpecSlots[static_cast<std::size_t>(i)].get()) {
            slot->FncFill(true);
        }
    }
    ShowValues(currentSpec, maxSpec);
}

void BarWeaponSpec::FncInstantiateSlots(int specSlotsCount) {
    for (const auto& slot : uiSpecSlots) {
        if (slot) {
            Object::DestroyImmediate(slot->gameObject());
        }
    }
    uiSpecSlots.clear();
    engine::GameObject* original = useSmallSpecUi ? UiSpecSlotSmall.get() : UiSpecSlot.get();
    for (int i = 0; original != nullptr && i < specSlotsCount; ++i) {
        engine::GameObject* copy = Object::Instantiate(original);
        copy->transform()->SetParent(SpecHolder ? SpecHolder.get() : transform(), false);
        // The template is switched off, so its copy must be switched on to be seen.
        copy->SetActive(true);
        uiSpecSlots.emplace_back(copy->GetComponent<KorvelScripts::UiSpecSlot>());
    }
    IsStarted = true;
}

void BarWeaponSpec::EmptyAllSlotsExceptFirst() {
    for (std::size_t i = 1; i < uiSpecSlots.size(); ++i) {
        if (uiSpecSlots[i]) {
            uiSpecSlots[i]->FncFill(false);
        }
    }
}

std::string BarWeaponSpec::FormatValue(float value) {
    std::ostringstream out;
    // Default stream output keeps six significant digits and drops trailing zeros, so 1234567
    // would read 1.23457e+06.
    out << value;
    return out.str();
}

void BarWeaponSpec::ShowValues(float currentSpec, float maxSpec) {
    if (txtCurrentSpec) {
        txtCurrentSpec->SetText(FormatValue(currentSpec));
    }
    if (txtMaxSpec) {
        txtMaxSpec->SetText(FormatValue(maxSpec));
    }
}

} // namespace KorvelScripts
