#pragma once

#include "engine/core/Subsystem.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The preference store: typed int, float and string values by key, kept in one JSON file
// (`<data folder>/prefs.json`) that every change rewrites through a rename, so a crash never
// loses a key that was set. A key holds one kind: reading it as another kind gives the default.
//
// Every write also refreshes the last good copy beside the file (`prefs.json.bak`). When the file
// is damaged (unreadable, not JSON, not an object, too large, not a regular file) the store takes
// the last good copy instead; when only some entries are damaged, just those keys come from the
// copy (or are dropped when it has none). Either way a warning names the file, and the file is
// written again from what was recovered.
//
// File format: `{"key": {"int": 5}, "other": {"float": 0.5}, "name": {"string": "x"}}`.
class PreferenceStore : public Subsystem {
public:
    // The store of the current engine's data folder.
    PreferenceStore();
    // The store kept in `file`.
    explicit PreferenceStore(std::filesystem::path file);

    // Whether `key` holds a value of any kind.
    bool HasKey(std::string_view key) const;

    // The int under `key`, or `defaultValue` when absent or not an int.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Sets `key` to an int.
    void SetInt(std::string_view key, int value);
    // The float under `key`, or `defaultValue` when absent or not a float.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Sets `key` to a float.
    void SetFloat(std::string_view key, float value);
    // The string under `key`, or `defaultValue` when absent or not a string.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Sets `key` to a string.
    void SetString(std::string_view key, std::string_view value);

    // Removes `key`.
    void DeleteKey(std::string_view key);
    // Removes every key.
    void DeleteAll();
    // Writes the file now (every change already does; this also recreates a deleted file).
    bool Save();

    // The file the store lives in.
    const std::filesystem::path& file() const { return file_; }
    // The last good copy kept beside it.
    std::filesystem::path backupFile() const;
    // Whether neither the file nor its last good copy existed when the store started: a new install.
    bool wasMissing() const { return wasMissing_; }
    // Whether the file was damaged in whole or in part when the store started.
    bool wasDamaged() const { return wasDamaged_; }

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    struct Contents;

    void Load();
    static Contents ReadContents(const std::filesystem::path& file);
    // The value under `key` when it is of kind T.
    template <class T>
    const T* Find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }
    void Set(std::string_view key, Value value);

    std::filesystem::path file_;
    Values values_;
    bool wasMissing_ = false;
    bool wasDamaged_ = false;
};

} // namespace engine
