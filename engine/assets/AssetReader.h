/*
 * Fills the fields of data assets from parsed JSON, choosing the reading code from each field's
 * C++ type. An asset's Read calls Field for its keys; Field looks the key up, builds the name used
 * in messages and hands the value to ReadValue, which picks a branch at compile time and calls
 * itself for list items. Records get a nested reader over their part of the document. References
 * go out to the asset registry, which may read another asset before the current one is finished.
 */
#pragma once

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Declared early because ReadableRecord below names the type before its definition.
class AssetReader;

namespace detail {
// Loads a referenced asset of class T by name (see Resources).
template <class T>
T* LoadReferencedAsset(const std::string& name) {
    AssetRegistry& assets = Engine::current().assets();
    DataAsset* loaded = nullptr;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        // A type that can be built needs no "class" in its file, since the first lambda supplies a
        // plain T; a registered class named by the file is built instead. The dynamic_cast test
        // also accepts types derived from T.
        loaded = assets.Load(
            name, [] { return std::make_unique<T>(); },
            [](DataAsset* a) { return dynamic_cast<T*>(a) != nullptr; }, typeid(T).name());
    } else {
        // An abstract type, or one without a default constructor, cannot be built here, so the
        // file has to name a registered class.
        loaded = assets.LoadAny(name);
    }
    // LoadAny returns an asset of whatever kind the file holds, so this cast is what turns a wrong
    // one into nullptr. ReadValue then logs it against the field.
    return dynamic_cast<T*>(loaded);
}

// Met by a type whose Read can be called with an AssetReader. A new record type needs just that
// method to be readable as a field or list item, with no change to ReadValue.
template <class T>
concept ReadableRecord = requires(T& t, AssetReader& r) {
    t.Read(r);
};

// Tells a Ref<T> from other field types and gives the asset type it points to as Target.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// The same kind of test for std::vector with any allocator; Item is the element type.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Item = T;
};
} // namespace detail

// Reads a data asset's fields from its JSON. A missing field keeps its default; a field of the
// wrong kind is logged with the file and field name and keeps its default, so a bad file never
// stops the game. References to other assets are written as their names.
class AssetReader {
public:
    // path is the name of the record being read and is empty at the top of a document. file serves
    // messages and is not opened here.
    AssetReader(const nlohmann::json& json, std::string file, std::string path = {})
        : json_(json), file_(std::move(file)), path_(std::move(path)) {}

    // True when the field is present.
    bool Has(std::string_view key) const { return json_.is_object() && json_.contains(key); }
    const nlohmann::json& json() const { return json_; }
    const std::string& file() const { return file_; }

    // Reads `key` into `out` when present.
    template <class T>
    void Field(std::string_view key, T& out) const {
        // Has is also false when the document is not an object, so a file holding a bare list
        // leaves its asset's fields at their defaults. A key written as null counts as present and
        // goes on to ReadValue.
        if (!Has(key)) {
            return;
        }
        // Inside a record the name is joined to the record's own, so "count" in the third item of
        // "waves" is reported as "waves[2].count".
        std::string where = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
        ReadValue(json_.at(std::string(key)), out, where);
    }

    // Reads `key` into `out` when present and within `min`..`max` (what the field can mean: a
    // count is never negative, say); a value outside is logged and `out` keeps its default.
    template <class T>
    void Field(std::string_view key, T& out, T min, T max) const {
        if (!Has(key)) {
            return;
        }
        std::string where = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
        // The value is read into a copy because the range is known only afterwards. With a default
        // of 3 and limits 0..10, a written 12 lands in the copy, is logged, and out stays 3; 10
        // itself is accepted.
        T value = out;
        if (!ReadValue(json_.at(std::string(key)), value, where)) {
            return;
        }
        if (value < min || value > max) {
            Error(where, fmt::format("{} is outside {}..{}", value, min, max));
            return;
        }
        out = value;
    }

    // Logs a problem with a field.
    void Error(std::string_view where, std::string_view problem) const;

private:
    // Reads one value; false (logged, `out` untouched) when it is of the wrong kind or range.
    template <class T>
    bool ReadValue(const nlohmann::json& j, T& out, const std::string& where) const;
    // Takes integers and fractions alike and sets no range of its own.
    bool ReadNumber(const nlohmann::json& j, double& out, const std::string& where) const;
    // Reads a number that a float can hold; false (logged) otherwise.
    bool ReadFloat(const nlohmann::json& j, float& out, const std::string& where) const;
    // Reads a whole number within `min`..`max`; false (logged) otherwise.
    bool ReadWhole(const nlohmann::json& j, long double min, long double max, long long& out,
                   const std::string& where) const;
    bool ReadVector(const nlohmann::json& j, float* out, int count, const std::string& where) const;
    bool ReadColor(const nlohmann::json& j, Color& out, const std::string& where) const;
    bool ReadQuaternion(const nlohmann::json& j, Quaternion& out, const std::string& where) const;
    bool ReadCurve(const nlohmann::json& j, AnimationCurve& out, const std::string& where) const;

    // Held by reference, so the document must outlive the reader; one built over a temporary would
    // dangle after that statement.
    const nlohmann::json& json_;
    std::string file_;
    std::string path_;
};

// The order of the branches matters. Exact types come before the wider traits that also match
// them, and the record test comes last so that types with their own branch are not read as
// records. The definition stays in the header because Field instantiates it for the types that
// assets use.
template <class T>
bool AssetReader::ReadValue(const nlohmann::json& j, T& out, const std::string& where) const {
    // Tested before the integral branch, which bool would match too; here 0 and 1 are refused.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            Error(where, "expected true or false");
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number()) {
            // A number is accepted whether or not the enum has a name table. The limits are those
            // of the underlying type, so an enum stored in std::uint8_t takes 0 to 255 and the
            // cast keeps the value.
            long long n = 0;
            using Underlying = std::underlying_type_t<T>;
            if (!ReadWhole(j, static_cast<long double>(std::numeric_limits<Underlying>::min()),
                           static_cast<long double>(std::numeric_limits<Underlying>::max()), n, where)) {
                return false;
            }
            out = static_cast<T>(n);
            return true;
        }
        if (!j.is_string()) {
            Error(where, "expected a name or a number");
            return false;
        }
        if constexpr (EnumNames<T>::defined) {
            std::string s = j.get<std::string>();
            // The text must equal an entry's name exactly, case included.
            for (const auto& [name, value] : EnumNames<T>::entries()) {
                if (name == s) {
                    out = static_cast<T>(value);
                    return true;
                }
            }
            Error(where, "unknown value '" + s + "'");
        } else {
            Error(where, "expected a number");
        }
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        // T's own limits are passed on, so the cast back loses nothing: 300 for a std::uint8_t is
        // logged and refused.
        long long n = 0;
        if (!ReadWhole(j, static_cast<long double>(std::numeric_limits<T>::min()),
                       static_cast<long double>(std::numeric_limits<T>::max()), n, where)) {
            return false;
        }
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(j, out, where);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Wider types than float take the double as read and need no range test.
        double d = 0;
        if (!ReadNumber(j, d, where)) {
            return false;
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            Error(where, "expected text");
            return false;
        }
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return ReadVector(j, &out.x, 2, where);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return ReadVector(j, &out.x, 3, where);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        return ReadVector(j, &out.x, 4, where);
    } else if constexpr (std::is_same_v<T, Color>) {
        return ReadColor(j, out, where);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return ReadQuaternion(j, out, where);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        return ReadCurve(j, out, where);
    } else if constexpr (std::is_same_v<T, Prefab>) {
        // null is a value here and not a mistake: it clears a prefab that the default had set.
        if (j.is_null()) {
            out = Prefab();
            return true;
        }
        if (!j.is_string()) {
            Error(where, "expected a prefab name");
            return false;
        }
        // Checked when used: content may name prefabs that only some builds register.
        out = Prefab(j.get<std::string>(), file_ + ": field '" + where + "'");
        return true;
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        static_assert(std::is_base_of_v<DataAsset, Target>, "data files can only name other data assets");
        // As with prefabs, null lets a file empty a reference that has a default.
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            Error(where, "expected an asset name");
            return false;
        }
        // This may load the named asset right now, in the middle of reading this one. Two assets
        // that name each other still come to an end, because the registry caches an asset before
        // reading it.
        Target* loaded = detail::LoadReferencedAsset<Target>(j.get<std::string>());
        if (loaded == nullptr) {
            Error(where, "no asset '" + j.get<std::string>() + "' of the right kind");
            return false;
        }
        out = Ref<Target>(loaded);
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        using Item = typename detail::IsVector<T>::Item;
        if (!j.is_array()) {
            Error(where, "expected a list");
            return false;
        }
        T items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A bad item is logged but still takes its place with its initial value, so later
            // items keep their positions: [1, "x", 3] read as ints gives 1, 0, 3.
            Item item{};
            ReadValue(j[i], item, where + "[" + std::to_string(i) + "]");
            items.push_back(std::move(item));
        }
        // The new list replaces the default one; nothing is appended to it.
        out = std::move(items);
        return true;
    } else if constexpr (detail::ReadableRecord<T>) {
        if (!j.is_object()) {
            Error(where, "expected a record");
            return false;
        }
        // The record is read in place, so fields the file leaves out keep their values. Its bad
        // fields are logged by the nested reader under the longer name and do not make the record
        // itself fail.
        AssetReader nested(j, file_, where);
        out.Read(nested);
        return true;
    } else {
        // The condition depends on T, so it fails only when this branch is instantiated for a type
        // that no branch above handles.
        static_assert(sizeof(T) == 0, "AssetReader cannot read this type");
    }
}

} // namespace engine
