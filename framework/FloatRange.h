#pragma once

namespace engine {
class AssetReader;
}

namespace KorvelScripts {

// A designer-set span of floats (a min-max slider in the editor): volume and pitch spans, random
// delays, the limits a setting may take.
struct FloatRange {
    // Lower end of the span.
    float MinLimit = 0.0f;
    // Upper end of the span.
    float MaxLimit = 0.0f;

    // A uniformly random value within the span, both ends included.
    float RandomValue() const;
    // `value` limited to the span.
    float Clamp(float value) const;
    // Reads the two ends from a data file.
    void Read(engine::AssetReader& in);
};

} // namespace KorvelScripts
