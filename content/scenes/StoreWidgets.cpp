/*
 * Builds the store screens' shared pieces from the menu widgets. The click callbacks made here
 * hold a checked reference to the store, while dialogs come in two steps: Dialog makes the canvas
 * and panel, then DialogButton hangs buttons on that panel.
 */
#include "content/scenes/StoreWidgets.h"

#include "content/scenes/MenuWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/BtnHandler.h"
#include "ui/CanvasGroupHandler.h"
#include "ui/UiWeaponStore.h"

namespace hunt::content::scenes::store {

using namespace menu;

std::function<void()> OnStore(KorvelScripts::UiWeaponStore* store,
                              std::function<void(KorvelScripts::UiWeaponStore&)> action) {
    engine::Ref<KorvelScripts::UiWeaponStore> ref(store);
    // The reference is tested at each call, not when the callback is made, so a callback that
    // outlives the store does nothing.
    return [ref, action] {
        if (KorvelScripts::UiWeaponStore* s = ref.get()) {
            action(*s);
        }
    };
}

void Toggles(engine::Button* button, engine::GameObject* canvas, bool on) {
    button->gameObject()->AddComponent<KorvelScripts::BtnHandler>()->sttEnableDisableGos = {{canvas, on}};
}

KorvelScripts::CanvasGroupHandler* Handler(engine::GameObject* go) {
    // The group goes on first, so it is already there when the handler is added.
    go->AddComponent<engine::CanvasGroup>();
    return go->AddComponent<KorvelScripts::CanvasGroupHandler>();
}

engine::RectTransform* Dialog(const std::string& name, const std::string& message,
                              engine::GameObject*& canvas, const engine::Vector2& size) {
    // `canvas` is an output: whatever the caller passed in is overwritten.
    canvas = NewCanvas(name, 7, false);
    Shade(canvas);
    engine::RectTransform* panel = Box("Panel", canvas->transform(), {0.5f, 0.5f}, {0, 0}, size);
    Paint(panel, kPanel);
    // The message is 40 narrower than the panel, so the default 620 leaves 580, with 20 free on
    // either side.
    Caption(Box("Message", panel->transform(), {0.5f, 1.0f}, {0, -30.0f}, {size.x - 40.0f, 70.0f}), message,
            40, kAccent);
    return panel;
}

engine::Button* DialogButton(engine::RectTransform* panel, const std::string& name, float x,
                             const std::string& text, const engine::Color& face) {
    return NewButton(name, panel->transform(), {0.5f, 0.0f}, {x, 30.0f}, {220.0f, 80.0f}, text, face, 32);
}

} // namespace hunt::content::scenes::store
