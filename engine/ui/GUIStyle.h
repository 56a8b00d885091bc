#pragma once

#include "engine/math/Color.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// How an immediate-mode GUI element looks: its text and its background.
struct GUIStyle {
    int fontSize = 0;                             // text size in pixels; 0 uses the default (12)
    TextAnchor alignment = TextAnchor::UpperLeft; // where the text sits in the element
    Color textColor{0.9f, 0.9f, 0.9f, 1.0f};      // the text's colour (times GUI::color)
    Color backgroundColor = Color::clear;         // filled behind the text (boxes, buttons)
    bool wordWrap = false;                        // whether text wraps at the element's width
    RectOffset padding;                           // space between the element's edges and its text
};

} // namespace engine
