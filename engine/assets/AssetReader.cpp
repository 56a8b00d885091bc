/*
 * Turns single JSON values into numbers, vectors, colours, rotations and curves for the typed
 * reader in the header. ReadNumber checks the kind, ReadFloat adds float's range on top of it, and
 * the vector, colour and curve readers build on ReadFloat. The readers keep one contract: on
 * failure they log through Error, return false and leave the output as it was, which is why the
 * compound ones gather into locals and assign last.
 */
#include "engine/assets/AssetReader.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace engine {

// The problem text lands in the middle of a sentence, so it takes no capital and no full stop:
// "wolf.json: field 'speed': expected a number; it keeps its default".
void AssetReader::Error(std::string_view where, std::string_view problem) const {
    Log::Errorf("{}: field '{}': {}; it keeps its default", file_, where, problem);
}

bool AssetReader::ReadNumber(const nlohmann::json& j, double& out, const std::string& where) const {
    if (!j.is_number()) {
        Error(where, j.is_null() ? "expected a number (a number too large to hold reads as none)"
                                 : "expected a number");
        return false;
    }
    out = j.get<double>();
    return true;
}

// The range test is a negated <= so that NaN, which fails such a comparison, is refused as well.
// 1e38 passes and 1e39 is logged, since float ends near 3.4e38.
bool AssetReader::ReadFloat(const nlohmann::json& j, float& out, const std::string& where) const {
    double d = 0;
    if (!ReadNumber(j, d, where)) {
        return false;
    }
    // A double beyond float's range has no float value (the conversion would be undefined).
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        Error(where, fmt::format("{} is too large for a float", d));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Callers pass the limits of their own type as min and max and cast the long long back to that
// type. The limits travel as long double because neither 64-bit integer type spans both the signed
// and the unsigned range.
bool AssetReader::ReadWhole(const nlohmann::json& j, long double min, long double max, long long& out,
                            const std::string& where) const {
    if (j.is_number_integer()) {
        // Read exactly: the integer kinds of the document hold the written digits.
        if (j.is_number_unsigned()) {
            auto value = j.get<std::uint64_t>();
            // Testing max is enough: an unsigned value cannot be negative, and the callers' min is
            // a type's lowest value, so zero or less.
            if (static_cast<long double>(value) > max) {
                Error(where, fmt::format("{} is outside {}..{}", value, min, max));
                return false;
            }
            // A value above long long's maximum gets here only for unsigned 64-bit fields. It
            // wraps to a negative number and the caller's cast wraps it back: 18446744073709551615
            // becomes -1, then 18446744073709551615 again.
            out = static_cast<long long>(value);
            return true;
        }
        auto value = j.get<std::int64_t>();
        // Negative integers come this way, so -1 for an unsigned field fails against a min of 0.
        if (static_cast<long double>(value) < min || static_cast<long double>(value) > max) {
            Error(where, fmt::format("{} is outside {}..{}", value, min, max));
            return false;
        }
        out = static_cast<long long>(value);
        return true;
    }
    double d = 0;
    if (!ReadNumber(j, d, where)) {
        return false;
    }
    // A number written with a point or exponent is fine when its value is whole: 3.0 and 1e3 pass,
    // 2.5 does not.
    if (d != std::trunc(d)) {
        Error(where, "expected a whole number");
        return false;
    }
    // The second test keeps the conversion below defined for the widest unsigned fields too.
    if (static_cast<long double>(d) < min || static_cast<long double>(d) > max ||
        static_cast<long double>(d) >= static_cast<long double>(std::numeric_limits<long long>::max())) {
        Error(where, fmt::format("{} is outside {}..{}", d, min, max));
        return false;
    }
    out = static_cast<long long>(d);
    return true;
}

// out must point at count floats lying next to each other, from one to four, because names and
// values have room for four. A list needs exactly count items, while an object may name just some
// of the components.
bool AssetReader::ReadVector(const nlohmann::json& j, float* out, int count, const std::string& where) const {
    static const char* const names[] = {"x", "y", "z", "w"};
    // Starting from the current components lets an object set a part: {"y": 5} over (1, 2, 3)
    // gives (1, 5, 3). Working on a copy also means that a bad third number does not leave the
    // first two changed.
    float values[4] = {out[0], count > 1 ? out[1] : 0, count > 2 ? out[2] : 0, count > 3 ? out[3] : 0};
    if (j.is_array() && static_cast<int>(j.size()) == count) {
        for (int i = 0; i < count; ++i) {
            if (!ReadFloat(j[static_cast<std::size_t>(i)], values[i], where)) {
                return false;
            }
        }
    } else if (j.is_object()) {
        for (int i = 0; i < count; ++i) {
            if (j.contains(names[i]) && !ReadFloat(j[names[i]], values[i], where)) {
                return false;
            }
        }
    } else {
        Error(where, "expected a list of " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = values[i];
    }
    return true;
}

bool AssetReader::ReadColor(const nlohmann::json& j, Color& out, const std::string& where) const {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) {
            Error(where, "expected #RRGGBB or #RRGGBBAA");
            return false;
        }
        if (s[0] != '#') {
            Error(where, "expected #RRGGBB or #RRGGBBAA");
            return false;
        }
        char* end = nullptr;
        // strtoul stops at the first character it cannot use, so anything but the end of the
        // string there means a bad digit.
        unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
        if (end == nullptr || *end != '\0') {
            Error(where, "expected hexadecimal digits");
            return false;
        }
        // Six digits carry no alpha, so full alpha is appended to bring both forms to RRGGBBAA:
        // #FF8000 becomes 0xFF8000FF, which unpacks to 1, 128/255, 0 and 1.
        if (s.size() == 7) {
            v = (v << 8) | 0xFFu;
        }
        out = Color(static_cast<float>((v >> 24) & 0xFF) / 255.0f,
                    static_cast<float>((v >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f);
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // A list of three leaves alpha at 1. List numbers are taken as they are, neither divided
        // by 255 nor clamped.
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!ReadFloat(j[i], v[i], where)) {
                return false;
            }
        }
        out = Color(v[0], v[1], v[2], v[3]);
        return true;
    }
    Error(where, "expected a colour");
    return false;
}

bool AssetReader::ReadQuaternion(const nlohmann::json& j, Quaternion& out, const std::string& where) const {
    // Written as Euler angles [x, y, z] in degrees, or as the four components.
    if (j.is_array() && j.size() == 3) {
        Vector3 e;
        if (!ReadVector(j, &e.x, 3, where)) {
            return false;
        }
        out = Quaternion::Euler(e);
        return true;
    }
    if (j.is_array() && j.size() == 4) {
        Vector4 q;
        if (!ReadVector(j, &q.x, 4, where)) {
            return false;
        }
        // The four numbers are taken in the order x, y, z, w and are not normalised here.
        out = Quaternion{q.x, q.y, q.z, q.w};
        return true;
    }
    Error(where, "expected Euler angles [x, y, z]");
    return false;
}

bool AssetReader::ReadCurve(const nlohmann::json& j, AnimationCurve& out, const std::string& where) const {
    // A list of keys, each [time, value] or {"time", "value", "inTangent", "outTangent"}.
    if (!j.is_array()) {
        Error(where, "expected a list of keys");
        return false;
    }
    // Keys are collected in a fresh curve, so one bad key refuses the whole list and out keeps the
    // keys it had.
    AnimationCurve curve;
    for (const auto& k : j) {
        // Tangents that are not written keep the values of an empty Keyframe, in the [time, value]
        // form as well as in objects that leave them out.
        Keyframe key{};
        if (k.is_array() && k.size() == 2) {
            if (!ReadFloat(k[0], key.time, where) || !ReadFloat(k[1], key.value, where)) {
                return false;
            }
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            if (!ReadFloat(k["time"], key.time, where) || !ReadFloat(k["value"], key.value, where)) {
                return false;
            }
            if ((k.contains("inTangent") && !ReadFloat(k["inTangent"], key.inTangent, where)) ||
                (k.contains("outTangent") && !ReadFloat(k["outTangent"], key.outTangent, where))) {
                return false;
            }
        } else {
            Error(where, "expected keys [time, value]");
            return false;
        }
        curve.AddKey(key);
    }
    out = curve;
    return true;
}

} // namespace engine
