#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// Draws a sprite (or plain colour without one) in its rectangle: stretched, nine-sliced by the
// sprite's borders, tiled, or filled part-way for bars and radial timers.
class Image : public Graphic, public ILayoutElement {
public:
    // How the sprite covers the rectangle.
    enum class Type { Simple, Sliced, Tiled, Filled };
    // How a Filled image grows with `fillAmount`.
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // `fillOrigin` values for each method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    Image();
    ~Image() override;

    // The sprite drawn (no texture: plain colour).
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& sprite);
    // How the sprite covers the rectangle.
    Type type() const { return type_; }
    void SetType(Type type);
    // How much of a Filled image shows, 0..1 (values outside are limited).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // How a Filled image grows.
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    // Where filling starts: an OriginHorizontal, OriginVertical or Origin360 value.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // Whether a radial fill turns clockwise.
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    // Whether Simple and Filled images keep the sprite's proportions inside the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    // Whether a Sliced image draws its middle part.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill);
    // Sizes the rectangle to the sprite's pixel size.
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
    Rect DrawingRect() const;
    void AddSimple(UIMesh& mesh, const Rect& rect) const;
    void AddSliced(UIMesh& mesh, const Rect& rect) const;
    void AddTiled(UIMesh& mesh, const Rect& rect) const;
    void AddFilled(UIMesh& mesh, const Rect& rect) const;
    void AddRadial(UIMesh& mesh, const Rect& rect) const;

    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
};

} // namespace engine
