#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIStyle.h"

#include <string_view>

namespace engine {

class Texture2D;

// The immediate-mode GUI: calls made from a behaviour's OnGUI draw on top of everything for that
// frame only. Rectangles are in screen pixels with the origin at the top-left and y growing
// downwards. Outside OnGUI the calls do nothing (and say so once in the log).
class GUI {
public:
    // How DrawTexture fits a texture into its rectangle.
    enum class ScaleMode {
        StretchToFill, // fills the rectangle, proportions lost
        ScaleAndCrop,  // fills the rectangle, proportions kept, the overflow cut away
        ScaleToFit     // fits inside the rectangle, proportions kept
    };

    // Text in a rectangle, with the skin's label style or a given one.
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    // Text of a size and colour (the label style otherwise).
    static void Label(const Rect& position, std::string_view text, int fontSize, const Color& color);
    // A filled panel with optional text.
    static void Box(const Rect& position, std::string_view text = {});
    static void Box(const Rect& position, std::string_view text, const GUIStyle& style);
    // A texture drawn in a rectangle (a full-screen overlay when the rectangle is the screen).
    static void DrawTexture(const Rect& position, const Texture2D* texture,
                            ScaleMode scaleMode = ScaleMode::StretchToFill);
    // A button; true in the frame a pointer is released over it after going down over it.
    static bool Button(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);

    // Tint of everything drawn next (text, boxes and textures).
    static Color color();
    static void SetColor(const Color& color);
    // The styles in use; SetSkin(nullptr) returns to the default skin.
    static const GUISkin& skin();
    static void SetSkin(const GUISkin* skin);
};

} // namespace engine
