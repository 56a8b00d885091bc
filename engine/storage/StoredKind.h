#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class RecordWriter;
class RecordReader;

// A record: a plain type whose fields the stores keep by name, through its own
// `void Write(RecordWriter&) const` and `void Read(RecordReader&)`.
template <class T>
concept Record = std::default_initializable<T> && std::copy_constructible<T> &&
    requires(const T& constant, T& value, RecordWriter& writer, RecordReader& reader) {
    constant.Write(writer);
    value.Read(reader);
};

template <class T>
struct IsStorableList : std::false_type {};

// The kinds a store keeps: int, float, bool, string, records, and lists of any of them.
template <class T>
concept Storable = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, bool> ||
    std::same_as<T, std::string> || Record<T> || IsStorableList<T>::value;

template <class T>
struct IsStorableList<std::vector<T>> : std::bool_constant<Storable<T>> {};

// The kind's name as written in a save file, so a value read back as another kind is refused.
template <Storable T>
constexpr std::string_view StoredKindName() {
    if constexpr (std::same_as<T, int>) {
        return "int";
    } else if constexpr (std::same_as<T, float>) {
        return "float";
    } else if constexpr (std::same_as<T, bool>) {
        return "bool";
    } else if constexpr (std::same_as<T, std::string>) {
        return "string";
    } else if constexpr (Record<T>) {
        return "record";
    } else {
        return "list";
    }
}

} // namespace engine
