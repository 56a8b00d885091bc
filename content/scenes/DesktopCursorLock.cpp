/*
 * Works out afresh each frame whether the cursor is held, from the global state's playing flag and
 * the player's own `freed`, and applies the result every time rather than on changes alone.
 */
#include "content/scenes/DesktopCursorLock.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "framework/SO_MainManager.h"

namespace hunt::content::scenes {
namespace {

void Hold(bool locked) {
    engine::Cursor::SetLockState(locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
    engine::Cursor::SetVisible(!locked);
}

} // namespace

void DesktopCursorLock::Update() {
    if (engine::Application::isMobilePlatform()) {
        return;
    }
    KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance();
    bool playing = state != nullptr && state->TempData.IsLevelPlaying;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        freed = true;
    } else if (freed && playing && engine::Input::GetMouseButtonDown(0)) {
        freed = false;
    }
    Hold(playing && !freed);
}

void DesktopCursorLock::OnDisable() {
    // A disabled component gets no further updates, so the cursor has to be let go here or it
    // would stay locked and hidden.
    Hold(false);
}

} // namespace hunt::content::scenes
