#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine {

// A strip through a list of points, drawn as a ribbon facing the camera whose width and colour run
// from the start values at the first point to the end values at the last.
class LineRenderer : public Behaviour {
public:
    LineRenderer() = default;

    // Number of points; growing adds points at the origin, shrinking drops the last ones.
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    // One point; an index outside the list is logged and ignored (reads give zero).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces every point (the count follows).
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& positions() const { return positions_; }

    // Widths at the first and last point.
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    // Sets both widths.
    void SetWidth(float width) { startWidth_ = endWidth_ = width; }
    // Colours at the first and last point.
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& color) { endColor_ = color; }
    // True: points are world positions; false: they are in the object's space.
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool on) { useWorldSpace_ = on; }
    // The material of the ribbon (null: plain unlit colour).
    Material* sharedMaterial() const { return material_.get(); }
    void SetSharedMaterial(Material* material) { material_ = material; }

    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

    // Joins and leaves the renderer's lists as the component is enabled and disabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> positions_{Vector3::zero, Vector3::forward};
    Ref<Material> material_;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    bool useWorldSpace_ = true;
};

} // namespace engine
