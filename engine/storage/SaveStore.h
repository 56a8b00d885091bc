#pragma once

#include "engine/core/Subsystem.h"
#include "engine/storage/RecordReader.h"
#include "engine/storage/RecordWriter.h"
#include "engine/storage/StoredKind.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The save-game store: one JSON file per identifier in `<data folder>/saves/`.
//
// A file holds `{"kind": K, "value": V}`, K being "int", "float", "bool", "string", "record" or
// "list", and V the value (a record is an object of its fields by name; NaN and infinities are
// the strings "NaN", "Infinity", "-Infinity"). Every write replaces the file through a rename.
// A missing file gives the default; an unreadable, damaged or wrong-kind file gives the default
// and a warning naming the file. Nothing here throws.
class SaveStore : public Subsystem {
public:
    // A store in the current engine's data folder.
    SaveStore();
    // A store in `folder` (the saves folder itself).
    explicit SaveStore(std::filesystem::path folder);

    // Stores `value` under `identifier`; false (with a warning) when it could not be written.
    template <Storable T>
    bool Save(std::string_view identifier, const T& value) {
        nlohmann::json json;
        try {
            json = stored::ToJson<T>(value);
        } catch (const std::exception& error) {
            // A record's own Write may throw; the old value stays.
            WarnUnwritable(identifier, error.what());
            return false;
        }
        return WriteValue(identifier, StoredKindName<T>(), std::move(json));
    }
    // Stores a string literal as a string.
    bool Save(std::string_view identifier, const char* value) {
        return Save(identifier, std::string(value ? value : ""));
    }

    // The value under `identifier`, or `defaultValue` when there is none or it cannot be read.
    template <Storable T>
    T Load(std::string_view identifier, T defaultValue = T{}) const {
        std::string where;
        std::optional<nlohmann::json> value = ReadValue(identifier, StoredKindName<T>(), where);
        if (!value) {
            return defaultValue;
        }
        T result = defaultValue;
        try {
            if (stored::FromJson<T>(*value, result, where)) {
                return result;
            }
        } catch (const std::exception& error) {
            // A record's own Read may throw; that spoils this value only.
            WarnUnreadable(where, error.what());
            return defaultValue;
        }
        WarnUnreadable(where, fmt::format("the value is not a(n) {}", StoredKindName<T>()));
        return defaultValue;
    }
    // Reads a string, with a literal default.
    std::string Load(std::string_view identifier, const char* defaultValue) const {
        return Load<std::string>(identifier, std::string(defaultValue ? defaultValue : ""));
    }

    // Whether a value is stored under `identifier`.
    bool KeyExists(std::string_view identifier) const;
    // Removes the value under `identifier`; true when there was one.
    bool DeleteKey(std::string_view identifier);
    // Removes every stored value.
    void DeleteAll();
    // Removes every stored value and anything else left in the folder (interrupted writes,
    // foreign files), leaving it empty.
    void Clear();
    // The identifiers that have a value, in file-name order.
    std::vector<std::string> StoredKeys() const;

    // The saves folder.
    const std::filesystem::path& folder() const { return folder_; }
    // The file that holds `identifier`'s value.
    std::filesystem::path FileFor(std::string_view identifier) const;

private:
    bool WriteValue(std::string_view identifier, std::string_view kind, nlohmann::json value);
    // The stored value when the file is there and holds `kind`; `where` receives the file's name.
    std::optional<nlohmann::json> ReadValue(std::string_view identifier, std::string_view kind,
                                            std::string& where) const;
    void WarnUnreadable(const std::string& where, std::string_view why) const;
    void WarnUnwritable(std::string_view identifier, std::string_view why) const;
    bool EnsureFolder() const;

    std::filesystem::path folder_;
};

} // namespace engine
