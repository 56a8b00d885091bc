/*
 * Reads the progress once in Start and applies it every frame, so progress stored later shows
 * after the next Start.
 */
#include "classic/LevelIconController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"

void LevelIconController::Start() {
    n = engine::PlayerPrefs::GetInt("DeerLevelCompleted", 1);
}

void LevelIconController::Update() {
    auto* button = GetComponent<engine::Button>();
    bool open = n >= level;
    if (button != nullptr) {
        button->SetInteractable(open);
    }
    // An open mission hides child 0 and shows child 1; a button with fewer than two children is
    // left alone.
    if (open && transform()->childCount() > 1) {
        transform()->GetChild(0)->gameObject()->SetActive(false);
        transform()->GetChild(1)->gameObject()->SetActive(true);
    }
}
