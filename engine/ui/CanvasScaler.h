#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

// Sets the scale factor of the root canvas on its object, so that UI keeps its proportions on
// screens of different sizes.
class CanvasScaler final : public Behaviour {
public:
    // How the scale factor is chosen.
    enum class ScaleMode {
        ConstantPixelSize,  // `scaleFactor` as it is set
        ScaleWithScreenSize // the screen measured against `referenceResolution`
    };

    CanvasScaler();
    ~CanvasScaler() override;

    // How the scale factor is chosen.
    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode);
    // The factor used in ConstantPixelSize mode.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    // The screen size the UI was designed for (ScaleWithScreenSize).
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& resolution);
    // 0 follows the width, 1 the height, between blends the two (on a logarithmic scale).
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);

    // The scale factor for a screen (or camera view) of `screenSize` pixels.
    float ComputeScaleFactor(const Vector2& screenSize) const;

    // Its canvas is scaled again when it comes or goes.
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    float matchWidthOrHeight_ = 0.0f;
};

} // namespace engine
