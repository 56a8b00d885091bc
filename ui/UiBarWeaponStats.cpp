/*
 * Sends three integers to three images as fill amounts, skipping an image that is not set, and can
 * collect those images from the object's children by name.
 */
#include "ui/UiBarWeaponStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace KorvelScripts {
namespace {

void Fill(const engine::Ref<engine::Image>& image, int value) {
    if (engine::Image* img = image.get()) {
        img->SetFillAmount(static_cast<float>(value));
    }
}

engine::Image* ChildImage(engine::Transform* parent, const char* name) {
    // A name that is not found gives null, which Fill later passes over.
    engine::Transform* child = parent->Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<engine::Image>() : nullptr;
}

} // namespace

void UiBarWeaponStats::FncEnable(int currentSpec, int targetSpec, int maxSpec) {
    Fill(imgCurrentSpec, currentSpec);
    Fill(imgTargetSpec, targetSpec);
    Fill(imgMaxSpec, maxSpec);
}

void UiBarWeaponStats::GetInspectorData() {
    // Each lookup overwrites its field, so a missing child also clears an image assigned by hand.
    imgCurrentSpec = ChildImage(transform(), "Img_CurrentSpec");
    imgTargetSpec = ChildImage(transform(), "Img_TargetSpec");
    imgMaxSpec = ChildImage(transform(), "Img_MaxSpec");
}

} // namespace KorvelScripts
