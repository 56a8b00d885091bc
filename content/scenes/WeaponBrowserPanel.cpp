/*
 * Builds a weapon viewer as a canvas with one preview window and two step buttons. The preview
 * stage comes first because its spawn point is needed twice: the drag component on the window
 * turns it, and the WeaponStoreManager gets it as the place for its weapons. Clicks on the step
 * buttons go to the same manager, which also receives references to both buttons and their marks.
 */
#include "content/scenes/WeaponBrowserPanel.h"

#include "content/scenes/MenuWidgets.h"
#include "content/scenes/StorePreviewStage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/SO_MainManager.h"
#include "ui/UiDragRotateObject.h"
#include "ui/WeaponStoreManager.h"

namespace hunt::content::scenes {
namespace {

using namespace menu;
using engine::GameObject;
using KorvelScripts::WeaponStoreManager;

const engine::Vector2 kWindowSize{640.0f, 400.0f};
// Away from the store's own stage, so neither camera films the other's models.
const engine::Vector3 kStagePosition{0.0f, -260.0f, 0.0f};
const engine::Vector3 kCameraOffset{0.0f, 0.03f, -1.2f};

// A step button beside the window; its mark takes the button's normal or disabled colour.
void Step(WeaponStoreManager* manager, engine::Transform* at, const char* name, float x, int step,
          engine::Ref<engine::Button>& button, engine::Ref<engine::Image>& arrow) {
    // The sign of step picks the label: -1 gives "<" and 1 gives ">". The same value goes to
    // BtnChangeWeapon on a click.
    engine::Button* b =
        NewButton(name, at, {0.5f, 0.5f}, {x, 0.0f}, {110.0f, 110.0f}, step < 0 ? "<" : ">", kTile, 56);
    arrow = Paint(Box("Mark", b->transform(), {0.5f, 0.0f}, {0, 12}, {60, 8}), kAccent);
    button = b;
    // The listener keeps a Ref instead of the raw pointer and tests it on the click, so a click
    // with no manager left does nothing.
    b->onClick().AddListener([ref = engine::Ref<WeaponStoreManager>(manager), step] {
        if (WeaponStoreManager* m = ref.get()) {
            m->BtnChangeWeapon(step);
        }
    });
}

} // namespace

GameObject* BuildWeaponBrowser() {
    GameObject* canvas = NewCanvas("WeaponBrowser", 6, true);
    engine::RectTransform* panel = Cover("Panel", canvas->transform());
    engine::Transform* at = panel->transform();
    Paint(Cover("Backdrop", at), kBackdrop)->SetRaycastTarget(true);
    Caption(Box("Title", at, {0.5f, 1.0f}, {0.0f, -20.0f}, {600.0f, 70.0f}), "Weapons", 48, kAccent);

    StorePreviewStage::Layout layout;
    layout.pictureName = "UiDragRotater";
    layout.position = {0.0f, -10.0f};
    layout.size = kWindowSize;
    layout.stagePosition = kStagePosition;
    layout.cameraOffset = kCameraOffset;
    engine::RawImage* window = nullptr;
    engine::Transform* spawnPoint = StorePreviewStage::Build("BrowserStage", at, layout, window);
    window->gameObject()->AddComponent<KorvelScripts::UiDragRotateObject>()->targetToRotate = spawnPoint;

    auto* manager = canvas->AddComponent<WeaponStoreManager>();
    // Without a main manager the weapon set stays unset, but the rest of the panel is still built.
    if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
        manager->SoWeapons = state->SOs.Weapons;
    }
    manager->WeaponSpawnPoint = spawnPoint;
    // 320 + 90 = 410 to either side. A 110-wide button centred there starts at 355, which leaves
    // 35 units to the window's edge.
    const float side = kWindowSize.x * 0.5f + 90.0f;
    Step(manager, at, "PrevWeapon", -side, -1, manager->Buttons.PrevWeapon,
         manager->Buttons.ImgPrevWeaponBtn);
    Step(manager, at, "NextWeapon", side, 1, manager->Buttons.NextWeapon, manager->Buttons.ImgNextWeaponBtn);
    return canvas;
}

} // namespace hunt::content::scenes
