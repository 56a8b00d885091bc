#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers as a bit mask (bit i = layer i), and the table of layer names.
// The engine starts with the usual built-in names (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"); the game's content names its own layers with SetLayerName.
struct LayerMask {
    int value = 0; // the bits

    // The empty mask.
    constexpr LayerMask() = default;
    // A mask from its bits.
    constexpr LayerMask(int bits) : value(bits) {}
    // The bits, so a mask passes wherever a layer mask int is expected.
    constexpr operator int() const { return value; }

    // True when `layer` (0 to 31) is in the mask.
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    // The layer called `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of `layer`, empty when it has none or is out of range.
    static std::string LayerToName(int layer);
    // Names `layer` (0 to 31) for the rest of the run; an empty name removes it.
    static void SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names are left out.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
};

} // namespace engine
