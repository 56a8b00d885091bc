#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera;

// How a canvas reaches the screen.
enum class RenderMode {
    ScreenSpaceOverlay, // covers the screen, drawn over everything
    ScreenSpaceCamera,  // covers its camera's view, ordered with the cameras (over the 3-D scene)
    WorldSpace          // a flat panel placed in the world, seen through a camera
};

// The root of a piece of UI: every UI object below it is laid out, drawn and hit-tested as part of
// it. A root canvas in screen space spans the screen (its Transform is placed by the UI service at
// the screen's centre, scaled by the scale factor, so world positions below it are screen pixels).
// A disabled canvas is neither drawn nor hit; a canvas below another canvas is drawn in place as
// part of its parent and hides its own part when disabled.
class Canvas final : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    // How this canvas reaches the screen.
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // Draw order among root canvases of the same kind: higher is drawn later, on top.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    // The camera of a ScreenSpaceCamera or WorldSpace canvas (null: overlay, or the main camera).
    Camera* worldCamera() const { return worldCamera_.get(); }
    void SetWorldCamera(Ref<Camera> camera);

    // Canvas units to screen pixels: set by a CanvasScaler on the root, else the value set here.
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    // True when no canvas sits above this one.
    bool isRootCanvas() const;
    // The top-most canvas above (this one when it is a root).
    Canvas* rootCanvas() const;
    // The screen area the root canvas covers, in pixels (bottom-left origin).
    Rect pixelRect() const;
    // Drawn and hit: enabled, active, and under enabled canvases only.
    bool isVisible() const;

    // Lays out every canvas now (rectangles, layout groups, scalers), so rectangles read right away.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Ref<Camera> worldCamera_;
    float scaleFactor_ = 1.0f;
};

} // namespace engine
