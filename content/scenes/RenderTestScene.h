#pragma once

namespace hunt::content::scenes {

// A small scene that shows the drawing pipeline at work (terrain, primitives, sky, fog, a sun, a
// particle plume, a line, and a canvas with an image, a label and a button): "RenderTest" at build
// index 90, reached with --scene RenderTest.
void RegisterRenderTestScene();

} // namespace hunt::content::scenes
