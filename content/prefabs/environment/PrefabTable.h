#pragma once

#include "engine/assets/Prefab.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace hunt::content::prefabs {

// A table of prefab designs of one kind: each design is registered under its own name and built by
// the kind's builder. The table must live for the whole run (a function-local static does).
template <class Design>
class PrefabTable {
public:
    // Makes the prefab's objects from one design and returns the root.
    using Builder = engine::GameObject* (*)(const Design&);

    // Registers every design of `designs` under the name its `name` field gives.
    static void Register(const std::vector<Design>& designs, const char* Design::*name, Builder build) {
        for (const Design& design : designs) {
            engine::Prefabs::Register(design.*name, [&design, build] { return build(design); });
        }
    }
    // The names of the designs, in table order.
    static std::vector<std::string> Names(const std::vector<Design>& designs, const char* Design::*name) {
        std::vector<std::string> names;
        for (const Design& design : designs) {
            names.emplace_back(design.*name);
        }
        return names;
    }
};

} // namespace hunt::content::prefabs
