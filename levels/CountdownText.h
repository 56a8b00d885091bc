#pragma once

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace KorvelScripts {

// "mm:ss" of the whole minutes and whole seconds left, both rounded down: 5 s reads "00:05", 0.4 s
// reads "00:00".
inline std::string CountdownText(float remaining) {
    float minutes = std::floor(remaining / 60.0f);
    float seconds = std::floor(std::fmod(remaining, 60.0f));
    return fmt::format("{0:02}:{1:02}", static_cast<int>(minutes), static_cast<int>(seconds));
}

} // namespace KorvelScripts
