#pragma once

#include "engine/assets/DataAsset.h"

#include <string>

namespace KorvelScripts {

// A scene of the build list by name and build index.
class SO_Scene : public engine::DataAsset {
public:
    // The scene's name.
    std::string Name;
    // Its build index; scenes are loaded by it.
    int BuildIndex = 0;

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
