#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Sizes its own object to the size its content asks for (a text's preferred size, or a layout
// group's total), keeping the anchors: scroll contents and labels that grow with their text.
class ContentSizeFitter final : public Behaviour, public ILayoutSelfController {
public:
    // What an axis is sized to.
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter();
    ~ContentSizeFitter() override;

    // Fit of the width.
    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode fit);
    // Fit of the height.
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode fit);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis, FitMode fit);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

} // namespace engine
