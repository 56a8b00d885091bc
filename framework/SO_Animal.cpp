/*
 * Fills the animal's values from a data file, passing limits of zero and the type's maximum for
 * health and reward.
 */
#include "framework/SO_Animal.h"

#include "engine/assets/AssetReader.h"

#include <limits>

namespace KorvelScripts {

void SO_Animal::Read(engine::AssetReader& in) {
    in.Field("TotalStartHealth", TotalStartHealth, 0.0f, std::numeric_limits<float>::max());
    in.Field("Reward", Reward, 0, std::numeric_limits<int>::max());
    in.Field("TargetCount", TargetCount);
}

} // namespace KorvelScripts
