/*
 * Requests the scene by build index, so reordering the build list changes what opens.
 */
#include "framework/LoadSe.h"

#include "engine/scenes/SceneManager.h"

namespace KorvelScripts {

void LoadSe::LoadGameplayScene() {
    engine::SceneManager::LoadScene(kGameplaySceneIndex, engine::LoadSceneMode::Single);
}

} // namespace KorvelScripts
