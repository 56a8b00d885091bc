#pragma once

#include "engine/storage/JsonNumber.h"
#include "engine/storage/StoredKind.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes a record's fields by name into a JSON object; a record's Write member calls Field once
// per field.
class RecordWriter {
public:
    // Writes into `target`, which becomes an object.
    explicit RecordWriter(nlohmann::json& target) : target_(target) {
        if (!target_.is_object()) {
            target_ = nlohmann::json::object();
        }
    }

    // Stores `value` under `name` (int, float, bool, string, a nested record or a list of those).
    template <Storable T>
    void Field(std::string_view name, const T& value);
    // Stores a string literal as a string.
    void Field(std::string_view name, const char* value) { Field(name, std::string(value ? value : "")); }

    // The object written so far.
    const nlohmann::json& json() const { return target_; }

private:
    nlohmann::json& target_;
};

namespace stored {

// `value` as the JSON a store writes for it.
template <Storable T>
nlohmann::json ToJson(const T& value) {
    if constexpr (std::same_as<T, float>) {
        return JsonNumber::FromFloat(value);
    } else if constexpr (std::same_as<T, int> || std::same_as<T, bool> || std::same_as<T, std::string>) {
        return nlohmann::json(value);
    } else if constexpr (Record<T>) {
        nlohmann::json object = nlohmann::json::object();
        RecordWriter writer(object);
        value.Write(writer);
        return object;
    } else {
        nlohmann::json list = nlohmann::json::array();
        for (const typename T::value_type& element : value) {
            list.push_back(ToJson<typename T::value_type>(element));
        }
        return list;
    }
}

} // namespace stored

template <Storable T>
void RecordWriter::Field(std::string_view name, const T& value) {
    target_[std::string(name)] = stored::ToJson<T>(value);
}

} // namespace engine
