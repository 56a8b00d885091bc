#include "engine/assets/AssetReader.h"

#include "engine/core/Log.h"

#include <cstdlib>

namespace engine {

void AssetReader::Error(std::string_view where, std::string_view problem) const {
    Log::Errorf("{}: field '{}': {}; it keeps its default", file_, where, problem);
}

bool AssetReader::ReadNumber(const nlohmann::json& j, double& out, const std::string& where) const {
    if (!j.is_number()) {
        Error(where, "expected a number");
        return false;
    }
    out = j.get<double>();
    return true;
}

void AssetReader::ReadVector(const nlohmann::json& j, float* out, int count, const std::string& where) const {
    static const char* const names[] = {"x", "y", "z", "w"};
    float values[4] = {out[0], count > 1 ? out[1] : 0, count > 2 ? out[2] : 0, count > 3 ? out[3] : 0};
    if (j.is_array() && static_cast<int>(j.size()) == count) {
        for (int i = 0; i < count; ++i) {
            if (!j[static_cast<std::size_t>(i)].is_number()) {
                Error(where, "expected numbers");
                return;
            }
            values[i] = j[static_cast<std::size_t>(i)].get<float>();
        }
    } else if (j.is_object()) {
        for (int i = 0; i < count; ++i) {
            if (j.contains(names[i])) {
                if (!j[names[i]].is_number()) {
                    Error(where, "expected numbers");
                    return;
                }
                values[i] = j[names[i]].get<float>();
            }
        }
    } else {
        Error(where, "expected a list of " + std::to_string(count) + " numbers");
        return;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = values[i];
    }
}

void AssetReader::ReadColor(const nlohmann::json& j, Color& out, const std::string& where) const {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) {
            Error(where, "expected #RRGGBB or #RRGGBBAA");
            return;
        }
        if (s[0] != '#') {
            Error(where, "expected #RRGGBB or #RRGGBBAA");
            return;
        }
        char* end = nullptr;
        unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
        if (end == nullptr || *end != '\0') {
            Error(where, "expected hexadecimal digits");
            return;
        }
        if (s.size() == 7) {
            v = (v << 8) | 0xFFu;
        }
        out = Color(static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
                    static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f);
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                Error(where, "expected numbers");
                return;
            }
            v[i] = j[i].get<float>();
        }
        out = Color(v[0], v[1], v[2], v[3]);
        return;
    }
    Error(where, "expected a colour");
}

void AssetReader::ReadQuaternion(const nlohmann::json& j, Quaternion& out, const std::string& where) const {
    // Written as Euler angles [x, y, z] in degrees, or as the four components.
    if (j.is_array() && j.size() == 3) {
        Vector3 e;
        ReadVector(j, &e.x, 3, where);
        out = Quaternion::Euler(e);
    } else if (j.is_array() && j.size() == 4) {
        Vector4 q;
        ReadVector(j, &q.x, 4, where);
        out = Quaternion{q.x, q.y, q.z, q.w};
    } else {
        Error(where, "expected Euler angles [x, y, z]");
    }
}

void AssetReader::ReadCurve(const nlohmann::json& j, AnimationCurve& out, const std::string& where) const {
    // A list of keys, each [time, value] or {"time", "value", "inTangent", "outTangent"}.
    if (!j.is_array()) {
        Error(where, "expected a list of keys");
        return;
    }
    AnimationCurve curve;
    for (const auto& k : j) {
        Keyframe key{};
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            key.time = k.value("time", 0.0f);
            key.value = k.value("value", 0.0f);
            key.inTangent = k.value("inTangent", 0.0f);
            key.outTangent = k.value("outTangent", 0.0f);
        } else {
            Error(where, "expected keys [time, value]");
            return;
        }
        curve.AddKey(key);
    }
    out = curve;
}

} // namespace engine
