#pragma once

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Engine.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Data assets by name. The first load reads `content/assets/**/<name>.json`; every later load of
// the name returns the same object for the rest of the run.
class Resources {
public:
    // The asset `name` as a T, or nullptr (logged) when there is none or it is of another class.
    template <class T>
    static T* Load(const std::string& name) {
        static_assert(std::is_base_of_v<DataAsset, T>, "Resources loads data assets");
        DataAsset* a = Engine::current().assets().Load(
            name, [] { return std::make_unique<T>(); }, [](DataAsset* d) { return dynamic_cast<T*>(d) != nullptr; },
            typeid(T).name());
        return dynamic_cast<T*>(a);
    }
    // The asset `name` as the class its file names.
    static DataAsset* Load(const std::string& name) { return Engine::current().assets().LoadAny(name); }

    // Adds an asset made in code (tests, procedural content); returns it.
    template <class T>
    static T* Add(std::string name, std::unique_ptr<T> asset) {
        return static_cast<T*>(Engine::current().assets().Add(std::move(name), std::move(asset)));
    }
    // Registers an asset's JSON in memory, read on first load instead of a file.
    static void AddJson(std::string name, nlohmann::json json) {
        Engine::current().assets().AddJson(std::move(name), std::move(json));
    }
    // Registers a class for files whose "class" field names it.
    template <class T>
    static void RegisterType(std::string className) {
        Engine::current().assets().RegisterType(std::move(className), [] { return std::make_unique<T>(); });
    }
};

} // namespace engine
