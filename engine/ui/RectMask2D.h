#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// Clips everything below its object to its rectangle, for drawing and for pointer hits alike (the
// viewport of a scroll view).
class RectMask2D final : public Behaviour {
public:
    RectMask2D();
    ~RectMask2D() override;

    // The rectangle that clips.
    RectTransform* rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
