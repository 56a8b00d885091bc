#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class AssetReader;

// A part of a texture to draw in 2-D: a small value type (copy it freely) holding a weak handle to
// its texture. A sprite with no texture (default) is "no sprite": images draw plain colour.
// In data files a sprite is a record: {"texture": "ButtonBg", "rect": [0, 0, 64, 64],
// "pivot": [0.5, 0.5], "border": [8, 8, 8, 8]}; a missing rect means the whole texture.
struct Sprite {
    Ref<Texture2D> texture;    // the picture the sprite cuts from
    Rect rect;                 // the part used, in texture pixels (x, y from the bottom-left)
    Vector2 pivot{0.5f, 0.5f}; // the sprite's origin, normalized over rect (0,0 bottom-left)
    Vector4 border;            // 9-slice borders in pixels: x left, y bottom, z right, w top

    // A sprite cutting `rect` (pixels) out of `texture`, with `pivot` normalized over the rect.
    static Sprite Create(Texture2D* texture, const Rect& rect, const Vector2& pivot = {0.5f, 0.5f},
                         const Vector4& border = {});
    // A sprite of a whole texture.
    static Sprite Create(Texture2D* texture) {
        return Create(texture, texture != nullptr ? Rect(0, 0, static_cast<float>(texture->width()),
                                                         static_cast<float>(texture->height()))
                                                  : Rect{});
    }

    // True when the sprite has a live texture.
    explicit operator bool() const { return static_cast<bool>(texture); }
    // The rect as texture coordinates (0..1) for drawing.
    Rect uvRect() const;
    // The rect's size in pixels.
    Vector2 size() const { return {rect.width, rect.height}; }
    // Same texture, rect, pivot and border.
    bool operator==(const Sprite& other) const;

    // Reads the record form (see above).
    void Read(AssetReader& in);
};

} // namespace engine
