/*
 * Fills a sprite from arguments or from asset data, and turns its pixel rectangle into texture
 * coordinates.
 */
#include "engine/render/Sprite.h"

#include "engine/assets/AssetReader.h"

namespace engine {

Sprite Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, const Vector4& border) {
    Sprite sprite;
    sprite.texture = texture;
    sprite.rect = rect;
    sprite.pivot = pivot;
    sprite.border = border;
    return sprite;
}

Rect Sprite::uvRect() const {
    Texture2D* t = texture.get();
    if (t == nullptr) {
        // Without a texture there is no size to divide by, so the full 0..1 range is returned.
        return {0, 0, 1, 1};
    }
    auto w = static_cast<float>(t->width());
    auto h = static_cast<float>(t->height());
    // On a 128 by 64 texture, the rect (32, 0, 32, 64) becomes (0.25, 0, 0.25, 1).
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

bool Sprite::operator==(const Sprite& other) const {
    return texture == other.texture && rect == other.rect && pivot.x == other.pivot.x &&
           pivot.y == other.pivot.y && border.x == other.border.x && border.y == other.border.y &&
           border.z == other.border.z && border.w == other.border.w;
}

void Sprite::Read(AssetReader& in) {
    in.Field("texture", texture);
    in.Field("pivot", pivot);
    in.Field("border", border);
    // Comes after the texture is read, because a missing rect defaults to the whole texture; with
    // neither, rect keeps its value.
    if (in.Has("rect")) {
        Vector4 r;
        in.Field("rect", r);
        rect = Rect(r.x, r.y, r.z, r.w);
    } else if (Texture2D* t = texture.get()) {
        rect = Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height()));
    }
}

} // namespace engine
