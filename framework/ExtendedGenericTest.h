#pragma once

#include "engine/assets/AssetReader.h"
#include "engine/assets/DataAsset.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace KorvelScripts {

// An inspector layout try-out: a record over a generic base record of 2-D points. No behaviour.
class ExtendedGenericTest : public engine::DataAsset {
public:
    template <class T>
    struct ClsGeneric {
        std::vector<T> Items;
        void Read(engine::AssetReader& in) { in.Field("Items", Items); }
    };
    struct ClsRoot : ClsGeneric<engine::Vector2> {};

    ClsRoot root;

    void Read(engine::AssetReader& in) override { in.Field("root", root); }
};

} // namespace KorvelScripts
