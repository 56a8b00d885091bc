#pragma once

#include "engine/core/Engine.h"
#include "engine/storage/SaveStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Game-facing calls of the current engine's save-game store (see SaveStore for the file format).
class SaveGame {
public:
    // Stores `value` (int, float, bool, string, record or list) under `identifier`.
    template <Storable T>
    static bool Save(std::string_view identifier, const T& value) {
        return Store().Save(identifier, value);
    }
    // Stores a string literal as a string.
    static bool Save(std::string_view identifier, const char* value) {
        return Store().Save(identifier, value);
    }

    // The value under `identifier`, or `defaultValue` when missing or unreadable.
    template <Storable T>
    static T Load(std::string_view identifier, T defaultValue = T{}) {
        return Store().Load<T>(identifier, std::move(defaultValue));
    }
    // Reads a string, with a literal default.
    static std::string Load(std::string_view identifier, const char* defaultValue) {
        return Store().Load(identifier, defaultValue);
    }

    // Whether a value is stored under `identifier`.
    static bool KeyExists(std::string_view identifier) { return Store().KeyExists(identifier); }
    // Removes the value under `identifier`.
    static bool DeleteKey(std::string_view identifier) { return Store().DeleteKey(identifier); }
    // Removes every stored value.
    static void DeleteAll() { Store().DeleteAll(); }
    // Removes every stored value and every leftover file of the saves folder.
    static void Clear() { Store().Clear(); }
    // The identifiers that have a value.
    static std::vector<std::string> StoredKeys() { return Store().StoredKeys(); }

    // The current engine's store.
    static SaveStore& Store() { return Engine::current().Get<SaveStore>(); }
};

} // namespace engine
