#pragma once

#include <string>

namespace hunt::content {

// Loads the data assets without which the game cannot run (the global state asset, which holds
// every other one and the saved progress). False, with `error` naming the missing file and the
// folder it was looked for in, when one is missing. Call after RegisterAll, before the first scene.
bool LoadRequiredAssets(std::string& error);

} // namespace hunt::content
