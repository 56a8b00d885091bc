#include "framework/FloatRange.h"

#include "engine/assets/AssetReader.h"
#include "engine/core/Random.h"

namespace KorvelScripts {

float FloatRange::RandomValue() const {
    return engine::Random::Range(MinLimit, MaxLimit);
}

float FloatRange::Clamp(float value) const {
    // Below the lower limit gives the lower limit, above the upper gives the upper.
    if (value < MinLimit) {
        return MinLimit;
    }
    if (value > MaxLimit) {
        return MaxLimit;
    }
    return value;
}

void FloatRange::Read(engine::AssetReader& in) {
    in.Field("MinLimit", MinLimit);
    in.Field("MaxLimit", MaxLimit);
}

} // namespace KorvelScripts
