/*
 * Maps prefab names to builder functions; registering a name again replaces the builder stored
 * before.
 */
#pragma once

#include "engine/assets/Prefab.h"

#include <string>
#include <unordered_map>

namespace engine {


// The engine's table of prefab builders.
class PrefabRegistry {
public:
    void Register(std::string name, Prefabs::Builder builder) { builders_[std::move(name)] = std::move(builder); }
    // The pointer stays good while other names are added, because an unordered_map does not move
    // its elements.
    const Prefabs::Builder* Find(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Prefabs::Builder> builders_;
};

} // namespace engine
