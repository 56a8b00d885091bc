/*
 * Turns a screen size into a canvas scale factor, either a fixed one or one derived from the ratio
 * of the screen to a reference resolution. The setters store a value and mark the UI dirty;
 * ComputeScaleFactor reads the stored values whenever it is called.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/math/Mathf.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace engine {

CanvasScaler::CanvasScaler() = default;
CanvasScaler::~CanvasScaler() = default;

void CanvasScaler::OnEnable() {
    UISystem::MarkDirty();
}

void CanvasScaler::OnDisable() {
    UISystem::MarkDirty();
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    uiScaleMode_ = mode;
    UISystem::MarkDirty();
}

void CanvasScaler::SetScaleFactor(float factor) {
    scaleFactor_ = factor;
    UISystem::MarkDirty();
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
    referenceResolution_ = resolution;
    UISystem::MarkDirty();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = Mathf::Clamp01(match);
    UISystem::MarkDirty();
}

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize) const {
    float factor = scaleFactor_;
    if (uiScaleMode_ == ScaleMode::ScaleWithScreenSize) {
        // The logarithms below need positive ratios, so an empty screen or reference gives 1.
        if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screenSize.x <= 0.0f ||
            screenSize.y <= 0.0f) {
            return 1.0f;
        }
        // Blending on a log scale keeps a screen twice as wide and half as tall at factor 1.
        float logWidth = std::log2(screenSize.x / referenceResolution_.x);
        float logHeight = std::log2(screenSize.y / referenceResolution_.y);
        // With reference 800x600, screen 1600x600 and match 0.5, the logs 1 and 0 blend to 0.5,
        // and the factor is about 1.41.
        factor = std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
    }
    return factor > 0.0f ? factor : 1.0f;
}

} // namespace engine
