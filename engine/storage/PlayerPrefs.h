#pragma once

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"

#include <string>
#include <string_view>

namespace engine {

// Game-facing calls of the current engine's preference store.
class PlayerPrefs {
public:
    // Whether `key` holds a value.
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    // The int under `key`, or `defaultValue`.
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    // Sets `key` to an int, written through to the file.
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    // The float under `key`, or `defaultValue`.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    // Sets `key` to a float, written through to the file.
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    // The string under `key`, or `defaultValue`.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    // Sets `key` to a string, written through to the file.
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    // Removes `key`.
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    // Removes every key.
    static void DeleteAll() { Store().DeleteAll(); }
    // Writes the file now.
    static void Save() { Store().Save(); }

    // The current engine's store.
    static PreferenceStore& Store() { return Engine::current().Get<PreferenceStore>(); }
};

} // namespace engine
