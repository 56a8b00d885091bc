/*
 * Builds a small dialog canvas, switched off, with fixed texts and two buttons. Play finds the
 * scene loader when clicked and asks it for the loading scene, while Back switches the canvas off
 * again through a BtnHandler.
 */
#include "content/scenes/WeaponStoreHook.h"

#include "content/scenes/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Scenes.h"
#include "framework/SceneLoader.h"
#include "ui/BtnHandler.h"

namespace hunt::content::scenes {
namespace {

using namespace menu;

// Build index of the loading scene, which opens the selected level's gameplay scene.
constexpr int kLoadingSceneIndex = 2;

} // namespace

engine::GameObject* BuildWeaponStoreHook() {
    engine::GameObject* canvas = NewCanvas("WeaponStore", 5, false);
    Shade(canvas);
    engine::RectTransform* panel =
        Box("Panel", canvas->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 420.0f});
    Paint(panel, kPanel);
    Caption(Box("Title", panel->transform(), {0.5f, 1.0f}, {0.0f, -30.0f}, {680.0f, 70.0f}), "Ready to hunt?",
            48, kAccent);
    Caption(Box("Note", panel->transform(), {0.5f, 0.5f}, {0.0f, 30.0f}, {640.0f, 90.0f}),
            "Your rifle is loaded. Good luck out there.", 28);
    engine::Button* play = NewButton("Play", panel->transform(), {0.5f, 0.0f}, {130.0f, 40.0f},
                                     {240.0f, 90.0f}, "Hunt!", kButton, 40);
    play->onClick().AddListener([] {
        KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
        KorvelScripts::SceneLoader* loader = KorvelScripts::SceneLoader::Instance();
        // Both instances are fetched on the click and not while building, so the panel can be
        // built before they exist. If either one or the scene collection is missing, the click
        // does nothing.
        if (state == nullptr || loader == nullptr || !state->SOs.Scenes) {
            return;
        }
        // The scene list must hold at least three entries, since index 2 is taken from it.
        loader->FncLoadScene(state->SOs.Scenes->SoScenesList.at(kLoadingSceneIndex).get(), false, false);
    });
    engine::Button* back = NewButton("Back", panel->transform(), {0.5f, 0.0f}, {-130.0f, 40.0f},
                                     {240.0f, 90.0f}, "Back", kQuiet, 36);
    // The entry pairs the canvas with false, the state the handler gives it.
    back->gameObject()->AddComponent<KorvelScripts::BtnHandler>()->sttEnableDisableGos = {{canvas, false}};
    return canvas;
}

} // namespace hunt::content::scenes
