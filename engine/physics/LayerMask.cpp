/*
 * Translates between layer names and indices 0 to 31, and builds bit masks from names. The name
 * table belongs to the current engine; with no engine running, lookups fall back to the built-in
 * names and renaming only logs a warning.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Subsystem.h"

#include <array>

namespace engine {
namespace {

using NameTable = std::array<std::string, 32>;

// Slots not assigned here, such as 3, stay empty strings, which means the layer has no name.
NameTable BuiltInNames() {
    NameTable names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// The layer names of one engine run, kept as engine state so that a fresh engine starts from the
// built-in names.
class LayerNames final : public Subsystem {
public:
    NameTable names = BuiltInNames();
};

const NameTable& CurrentNames() {
    static const NameTable builtIn = BuiltInNames();
    Engine* engine = Engine::currentOrNull();
    return engine != nullptr ? engine->Get<LayerNames>().names : builtIn;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot.
    if (name.empty()) {
        return -1;
    }
    const NameTable& names = CurrentNames();
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < 32; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) {
        return {};
    }
    return CurrentNames()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Log::Warningf("LayerMask::SetLayerName: layer {} out of range 0-31", layer);
        return;
    }
    Engine* engine = Engine::currentOrNull();
    if (engine == nullptr) {
        Log::Warning("LayerMask::SetLayerName: no engine is running");
        return;
    }
    engine->Get<LayerNames>().names[static_cast<std::size_t>(layer)] = std::move(name);
}

// "Default" and "Water" with the built-in names give 1 | 16 = 17. The bits are gathered unsigned
// so that layer 31 can be shifted in without signed overflow.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return static_cast<int>(mask);
}

} // namespace engine
