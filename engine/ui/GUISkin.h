#pragma once

#include "engine/ui/GUIStyle.h"

namespace engine {

// The styles the immediate-mode GUI uses for each kind of element.
struct GUISkin {
    // Plain text.
    GUIStyle label{};
    // A filled panel with its text at the top.
    GUIStyle box{0,     TextAnchor::UpperCenter, Color{0.9f, 0.9f, 0.9f, 1.0f}, Color{0.1f, 0.1f, 0.1f, 0.6f},
                 false, RectOffset{4, 4, 4, 4}};
    // A clickable panel with centred text.
    GUIStyle button{
        0,     TextAnchor::MiddleCenter, Color{0.9f, 0.9f, 0.9f, 1.0f}, Color{0.3f, 0.3f, 0.3f, 0.9f},
        false, RectOffset{6, 6, 3, 3}};
};

} // namespace engine
