#include "framework/SO_Animal.h"

#include "engine/assets/AssetReader.h"

namespace KorvelScripts {

void SO_Animal::Read(engine::AssetReader& in) {
    in.Field("TotalStartHealth", TotalStartHealth);
    in.Field("Reward", Reward);
    in.Field("TargetCount", TargetCount);
}

} // namespace KorvelScripts
