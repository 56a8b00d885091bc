#pragma once

#include "engine/assets/AssetReader.h"
#include "engine/assets/DataAsset.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace KorvelScripts {

// An inspector layout try-out: a nested record holding a list of 2-D points. No behaviour.
class ExtendedClassTest : public engine::DataAsset {
public:
    struct ClsRoot {
        std::vector<engine::Vector2> Points;
        void Read(engine::AssetReader& in) { in.Field("Points", Points); }
    };

    ClsRoot root;

    void Read(engine::AssetReader& in) override { in.Field("root", root); }
};

} // namespace KorvelScripts
