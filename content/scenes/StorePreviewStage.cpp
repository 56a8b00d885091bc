/*
 * Shows a 3D model inside a UI panel by way of a texture. Build makes two halves, a stage in the
 * world and a picture under the given parent, and joins them through a texture owned by the
 * component on the stage. LateUpdate then turns the camera on or off to match whether the picture
 * can be seen. Camera and picture are held by Ref and tested on use, as either may be gone before
 * the stage.
 */
#include "content/scenes/StorePreviewStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace hunt::content::scenes {

engine::Transform* StorePreviewStage::Build(const std::string& stageName, engine::Transform* parent,
                                            const Layout& layout, engine::RawImage*& picture) {
    engine::GameObject* stage = engine::GameObject::Create(stageName);
    stage->transform()->SetPosition(layout.stagePosition);
    auto* self = stage->AddComponent<StorePreviewStage>();
    self->texture_ =
        std::make_unique<engine::Texture2D>(static_cast<int>(std::lround(layout.size.x)),
                                            static_cast<int>(std::lround(layout.size.y)), layout.background);
    self->texture_->Apply();

    engine::GameObject* eye = engine::GameObject::Create(stageName + " Camera");
    eye->transform()->SetParent(stage->transform(), false);
    eye->transform()->SetLocalPosition(layout.cameraOffset);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(layout.background);
    // The camera and the picture get a plain pointer while ownership stays with the component, so
    // the texture lasts no longer than the stage.
    camera->SetTargetTexture(self->texture_.get());
    self->camera_ = camera;

    engine::GameObject* lamp = engine::GameObject::Create(stageName + " Light");
    lamp->transform()->SetParent(stage->transform(), false);
    lamp->transform()->SetRotation(engine::Quaternion::Euler(35.0f, -40.0f, 0.0f));
    lamp->AddComponent<engine::Light>();

    engine::GameObject* holder = engine::GameObject::Create("WeaponsHolder");
    holder->transform()->SetParent(stage->transform(), false);
    // The holder has a quarter turn about the vertical axis, which the models placed under it
    // inherit.
    holder->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));

    engine::GameObject* window = engine::GameObject::Create(layout.pictureName, parent);
    auto* rect = window->AddComponent<engine::RectTransform>();
    // Equal anchors make the size delta the real size. With the pivot there too, an anchor of {1,
    // 0} puts the picture's lower right corner at that corner of the parent, moved by `position`.
    rect->SetAnchorMin(layout.anchor);
    rect->SetAnchorMax(layout.anchor);
    rect->SetPivot(layout.anchor);
    rect->SetAnchoredPosition(layout.position);
    rect->SetSizeDelta(layout.size);
    picture = window->AddComponent<engine::RawImage>();
    picture->SetTexture(self->texture_.get());
    picture->SetRaycastTarget(true);
    self->picture_ = picture;
    return holder->transform();
}

void StorePreviewStage::LateUpdate() {
    engine::Camera* camera = camera_.get();
    if (camera == nullptr) {
        return;
    }
    engine::RawImage* picture = picture_.get();
    engine::Canvas* canvas = picture != nullptr ? picture->canvas() : nullptr;
    // A picture that is destroyed, inactive or without a visible canvas counts as not shown, which
    // turns the camera off.
    const bool shown =
        picture != nullptr && picture->isActiveAndEnabled() && canvas != nullptr && canvas->isVisible();
    // The camera is touched just when the state changes, not on each call.
    if (camera->enabled() != shown) {
        camera->SetEnabled(shown);
    }
}

} // namespace hunt::content::scenes
