#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Texture2D;

// Draws a whole texture (or the part `uvRect` picks) stretched over its rectangle: pictures made
// at run time, camera targets, full-screen overlays.
class RawImage : public Graphic, public ILayoutElement {
public:
    RawImage();
    ~RawImage() override;

    // The texture drawn (null: plain colour).
    Texture2D* texture() const { return texture_.get(); }
    void SetTexture(Texture2D* texture);
    // The part of the texture shown, in texture coordinates.
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv);
    // Sizes the rectangle to the texture's pixels (times the uv rectangle's size).
    void SetNativeSize();

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }

    void PopulateMesh(UIMesh& mesh) const override;
    bool meshFollowsDirtyMarks() const override { return true; }

private:
    Ref<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace engine
