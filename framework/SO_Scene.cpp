/*
 * Reads a scene's name and its build index, passing 0 as the index's lower bound.
 */
#include "framework/SO_Scene.h"

#include "engine/assets/AssetReader.h"

#include <limits>

namespace KorvelScripts {

void SO_Scene::Read(engine::AssetReader& in) {
    in.Field("Name", Name);
    in.Field("BuildIndex", BuildIndex, 0, std::numeric_limits<int>::max());
}

} // namespace KorvelScripts
