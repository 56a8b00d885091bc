#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace KorvelScripts {

// Shows or hides the canvas group of its object with a designer's on and off values.
class CanvasGroupHandler : public engine::Behaviour {
public:
    // The values one state gives the group.
    struct CgValues {
        float alphaValue = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;

        CgValues() = default;
        CgValues(float alpha, bool isInteractable, bool blocks)
            : alphaValue(alpha), interactable(isInteractable), blocksRaycasts(blocks) {}
    };

    // The group; its object's own.
    engine::Ref<engine::CanvasGroup> myCg;
    CgValues cgOnValues{1.0f, true, true};
    CgValues cgOffValues{0.0f, false, false};

    // Applies the on or off values (fetching the group first when it is missing).
    void FncEnable(bool isOn);

    void Awake() override;
};

} // namespace KorvelScripts
