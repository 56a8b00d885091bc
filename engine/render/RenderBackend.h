#pragma once

#include "engine/render/CameraPass.h"
#include "engine/render/DrawList2D.h"

#include <string_view>

namespace engine {

struct PixelImage;

// What one frame cost to draw.
struct RenderStats {
    int cameras = 0;   // camera passes drawn
    int drawCalls = 0; // draw calls issued to the GPU
    int instances = 0; // mesh copies drawn
    int triangles = 0; // triangles submitted
    int quads2D = 0;   // 2-D quads drawn (canvases and GUI)
};

// A way of putting frames on a screen: OpenGL ES or nothing (headless).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // A short name for logs ("gles3", "null").
    virtual std::string_view name() const = 0;
    // True when frames become real pixels.
    virtual bool drawsPixels() const = 0;
    // Starts a frame on a drawable of this size.
    virtual void BeginFrame(int width, int height) = 0;
    // Draws one camera's view.
    virtual void DrawCamera(const CameraPass& pass) = 0;
    // Draws 2-D geometry over the whole frame (pixels, origin bottom-left).
    virtual void Draw2D(const DrawList2D& list) = 0;
    // Finishes the frame and shows it.
    virtual void EndFrame() = 0;
    // The last finished frame's pixels; false when there are none.
    virtual bool ReadFrame(PixelImage& out) = 0;
    // With true, frames the size of the window are drawn straight into it, with no copy; their pixels
    // cannot be read back then.
    virtual void SetDrawToWindow(bool direct) { (void)direct; }

    // Counts of the last frame.
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

} // namespace engine
