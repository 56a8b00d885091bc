#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// The back end of headless runs: frames are counted, nothing is drawn.
class NullRenderBackend final : public RenderBackend {
public:
    std::string_view name() const override { return "null"; }
    bool drawsPixels() const override { return false; }
    void BeginFrame(int, int) override { stats_ = {}; }
    void DrawCamera(const CameraPass&) override { ++stats_.cameras; }
    void Draw2D(const DrawList2D&) override {}
    void EndFrame() override {}
    bool ReadFrame(PixelImage&) override { return false; }
};

} // namespace engine
