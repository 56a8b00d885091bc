#include "framework/SO_Scene.h"

#include "engine/assets/AssetReader.h"

namespace KorvelScripts {

void SO_Scene::Read(engine::AssetReader& in) {
    in.Field("Name", Name);
    in.Field("BuildIndex", BuildIndex);
}

} // namespace KorvelScripts
