#pragma once

#include "engine/core/Log.h"
#include "engine/storage/JsonNumber.h"
#include "engine/storage/StoredKind.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads a record's fields by name from a JSON object; a record's Read member calls Field once
// per field. A missing field keeps the value it has (so records saved before a field existed
// still load), and a field of the wrong kind keeps it too, with a warning.
class RecordReader {
public:
    // Reads from `source`; `context` names where it came from (the save file) in warnings.
    RecordReader(const nlohmann::json& source, std::string context)
        : source_(source), context_(std::move(context)) {}

    // Reads the field `name` into `value`; true when it was present and of the right kind.
    template <Storable T>
    bool Field(std::string_view name, T& value);

    // Whether the record holds a field called `name`.
    bool Has(std::string_view name) const { return source_.is_object() && source_.contains(name); }
    // The object being read.
    const nlohmann::json& json() const { return source_; }
    // Where the record came from, for messages.
    const std::string& context() const { return context_; }

private:
    const nlohmann::json& source_;
    std::string context_;
};

namespace stored {

// Reads `source` into `value` when it holds T's kind; false, with `value` untouched, when not.
// `context` names the place in warnings about fields of nested records.
template <Storable T>
bool FromJson(const nlohmann::json& source, T& value, const std::string& context) {
    if constexpr (std::same_as<T, int>) {
        return JsonNumber::ToInt(source, value);
    } else if constexpr (std::same_as<T, float>) {
        return JsonNumber::ToFloat(source, value);
    } else if constexpr (std::same_as<T, bool>) {
        if (!source.is_boolean()) {
            return false;
        }
        value = source.get<bool>();
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!source.is_string()) {
            return false;
        }
        value = source.get<std::string>();
        return true;
    } else if constexpr (Record<T>) {
        if (!source.is_object()) {
            return false;
        }
        RecordReader reader(source, context);
        value.Read(reader);
        return true;
    } else {
        using Element = typename T::value_type;
        if (!source.is_array()) {
            return false;
        }
        T list;
        list.reserve(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            Element element{};
            if (!FromJson<Element>(source[i], element, context + "[" + std::to_string(i) + "]")) {
                return false;
            }
            list.push_back(std::move(element));
        }
        value = std::move(list);
        return true;
    }
}

} // namespace stored

template <Storable T>
bool RecordReader::Field(std::string_view name, T& value) {
    if (!source_.is_object()) {
        return false;
    }
    auto it = source_.find(name);
    if (it == source_.end()) {
        return false;
    }
    std::string place = context_ + "." + std::string(name);
    if (!stored::FromJson<T>(*it, value, place)) {
        Log::Write(LogLevel::Warning, "SaveStore",
                   fmt::format("{}: field is not a(n) {}; keeping its default", place, StoredKindName<T>()));
        return false;
    }
    return true;
}

} // namespace engine
