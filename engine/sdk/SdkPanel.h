#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {

class Button;
class GameObject;
class Image;
class Text;
class Transform;

// Building blocks of the panels the local SDK stand-ins draw over the game (ads, consent form):
// persistent overlay canvases, labels and buttons, laid out in screen pixels.
class SdkPanel {
public:
    // Draw orders of the stand-ins' overlays, above every game canvas.
    static constexpr int kBannerOrder = 32000;
    static constexpr int kFullScreenOrder = 32500;
    static constexpr int kConsentOrder = 32700;

    // A root overlay canvas kept across scene loads, with a backdrop covering `size` (the whole
    // screen when both anchors are the same corners as `anchorMin` 0,0 and `anchorMax` 1,1).
    static GameObject* CreateOverlay(const std::string& name, int sortingOrder, const Color& backdrop,
                                     const Vector2& anchorMin = {0, 0}, const Vector2& anchorMax = {1, 1},
                                     const Vector2& position = {0, 0}, const Vector2& size = {0, 0});
    // A plain coloured box under `parent`, anchored at `anchor` and offset by `position`.
    static Image* AddBox(Transform* parent, const std::string& name, const Vector2& anchor, const Vector2& position,
                         const Vector2& size, const Color& color);
    // A label under `parent`, anchored at `anchor` (fractions of the parent) and offset by `position`.
    static Text* AddLabel(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                          const Vector2& anchor, const Vector2& position, const Vector2& size,
                          const Color& color = Color(1, 1, 1, 1));
    // A button with a caption under `parent`.
    static Button* AddButton(Transform* parent, const std::string& name, const std::string& caption,
                             const Vector2& anchor, const Vector2& position, const Vector2& size,
                             const Color& color);
};

} // namespace engine
