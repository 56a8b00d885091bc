#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
class UIMesh;

// Base of everything a canvas draws (images, raw images, text). A graphic fills its RectTransform's
// rectangle; it is drawn and can be hit by pointers while it is enabled on an active object under a
// visible canvas. Controls tint it through `tint`, which multiplies the designer's `color`.
class Graphic : public Behaviour {
public:
    ~Graphic() override;

    // The designer's colour (multiplies a sprite's or texture's pixels).
    const Color& color() const { return color_; }
    void SetColor(const Color& color);
    // Whether pointers can hit this graphic (off lets them reach what is behind).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target);
    // A material for the renderer to draw with; null draws the default UI material.
    Material* material() const { return material_.get(); }
    void SetMaterial(Ref<Material> material);

    // The colour controls lay over the designer's colour (colour transitions, toggle checkmarks).
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint);

    // The rectangle this graphic fills (added when the object has none).
    RectTransform* rectTransform() const;
    // The nearest canvas above, or null.
    Canvas* canvas() const;
    // Place in this frame's draw order (later is on top), or -1 when not drawn.
    int depth() const { return depth_; }

    // Extra hit filter for a screen point already inside the rectangle; true by default.
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;
    // The geometry to draw, in the rectangle's local space.
    virtual void PopulateMesh(UIMesh& mesh) const;
    // True when the geometry depends only on state whose changes mark the UI dirty (SetAllDirty and
    // the like), so the UI service may draw the last frame's geometry again while nothing changed.
    virtual bool meshFollowsDirtyMarks() const { return false; }

    // Asks for a new layout and redraw (after a change that alters size or looks).
    void SetAllDirty();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Internal: the UI service stores the draw order here.
    void SetDepth(int depth) { depth_ = depth; }
    // Screen pixels per canvas unit where this graphic was last drawn (1 before that).
    float canvasScale() const { return canvasScale_; }
    void SetCanvasScale(float scale) { canvasScale_ = scale; }

protected:
    Graphic();

private:
    Color color_ = Color::white;
    Color tint_ = Color::white;
    Ref<Material> material_;
    mutable Ref<RectTransform> rect_;
    float canvasScale_ = 1.0f;
    bool raycastTarget_ = true;
    int depth_ = -1;
};

} // namespace engine
