#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Strict conversions between the stores' number kinds and JSON. JSON has no NaN or infinity,
// so those floats are written as the strings "NaN", "Infinity" and "-Infinity".
class JsonNumber {
public:
    // A float as JSON, exact when read back as a float.
    static nlohmann::json FromFloat(float value) {
        if (std::isnan(value)) {
            return "NaN";
        }
        if (std::isinf(value)) {
            return value > 0 ? "Infinity" : "-Infinity";
        }
        return static_cast<double>(value);
    }

    // Reads any JSON number (or one of the non-finite strings) that fits a float.
    static bool ToFloat(const nlohmann::json& source, float& out) {
        if (source.is_string()) {
            const auto& text = source.get_ref<const std::string&>();
            if (text == "NaN") {
                out = std::numeric_limits<float>::quiet_NaN();
            } else if (text == "Infinity") {
                out = std::numeric_limits<float>::infinity();
            } else if (text == "-Infinity") {
                out = -std::numeric_limits<float>::infinity();
            } else {
                return false;
            }
            return true;
        }
        if (!source.is_number()) {
            return false;
        }
        double value = source.get<double>();
        // Converting an out-of-range double to float is undefined, so refuse it.
        if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            return false;
        }
        out = static_cast<float>(value);
        return true;
    }

    // Reads a JSON integer that fits an int; a number with a fraction part is not an int.
    static bool ToInt(const nlohmann::json& source, int& out) {
        if (source.is_number_unsigned()) {
            auto value = source.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return false;
            }
            out = static_cast<int>(value);
            return true;
        }
        if (source.is_number_integer()) {
            auto value = source.get<std::int64_t>();
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                return false;
            }
            out = static_cast<int>(value);
            return true;
        }
        return false;
    }
};

} // namespace engine
