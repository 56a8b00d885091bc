/*
 * Hands a texture, its uv rectangle and the graphic's colour to the mesh as one rectangle. The
 * setters mark everything dirty even when the value is unchanged.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

namespace engine {

RawImage::RawImage() = default;
RawImage::~RawImage() = default;

void RawImage::SetTexture(Texture2D* texture) {
    texture_ = texture;
    SetAllDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    uvRect_ = uv;
    SetAllDirty();
}

float RawImage::preferredWidth() const {
    Texture2D* t = texture_.get();
    return t != nullptr ? static_cast<float>(t->width()) * uvRect_.width : 0.0f;
}

float RawImage::preferredHeight() const {
    Texture2D* t = texture_.get();
    return t != nullptr ? static_cast<float>(t->height()) * uvRect_.height : 0.0f;
}

void RawImage::SetNativeSize() {
    if (texture_.get() == nullptr) {
        return;
    }
    RectTransform* rect = rectTransform();
    // Joined anchors span nothing, so the size delta becomes the whole size: a 256 by 128 texture
    // with a uv width of 0.5 gives 128 by 128.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta({preferredWidth(), preferredHeight()});
}

void RawImage::PopulateMesh(UIMesh& mesh) const {
    mesh.AddRect(rectTransform()->rect(), color(), texture_.get(), uvRect_);
}

} // namespace engine
