/*
 * Checks before the first scene that the global state asset can be had, and turns its absence into
 * a message for the caller.
 */
#include "content/RequiredAssets.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Engine.h"
#include "framework/SO_MainManager.h"

#include <fmt/format.h>

namespace hunt::content {

bool LoadRequiredAssets(std::string& error) {
    if (KorvelScripts::SO_MainManager::Instance() != nullptr) {
        // On success `error` keeps whatever it held.
        return true;
    }
    error = fmt::format("the data asset 'SO_MainManager' (SO_MainManager.json) is missing from {}; the game "
                        "cannot run without it",
                        engine::Engine::current().assets().root().string());
    return false;
}

} // namespace hunt::content
