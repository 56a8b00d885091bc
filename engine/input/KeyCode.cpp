/*
 * Turns a key code into a readable name by indexing a table that is filled on the first call and
 * only read afterwards.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

// The returned view points into the static table or a literal, so it stays valid after the call
// without a copy.
std::string_view KeyName(KeyCode key) {
    static const std::array<std::string, static_cast<std::size_t>(KeyCode::Count)> names = [] {
        std::array<std::string, static_cast<std::size_t>(KeyCode::Count)> n{};
        n[0] = "None";
        // Needs the enumerators from A to Z to be consecutive and in order: i = 2 writes "C" at A
        // + 2.
        for (int i = 0; i < 26; ++i) {
            n[static_cast<std::size_t>(KeyCode::A) + static_cast<std::size_t>(i)] =
                std::string(1, static_cast<char>('A' + i));
        }
        for (int i = 0; i < 10; ++i) {
            n[static_cast<std::size_t>(KeyCode::Alpha0) + static_cast<std::size_t>(i)] =
                "Alpha" + std::to_string(i);
        }
        // Function keys count from 1, so i = 0 gives "F1" and i = 11 gives "F12".
        for (int i = 0; i < 12; ++i) {
            n[static_cast<std::size_t>(KeyCode::F1) + static_cast<std::size_t>(i)] =
                "F" + std::to_string(i + 1);
        }
        // Keys paired explicitly with their names, so their enumerators may have any order or
        // gaps.
        const std::pair<KeyCode, const char*> named[] = {
            {KeyCode::Space, "Space"},
            {KeyCode::Return, "Return"},
            {KeyCode::Escape, "Escape"},
            {KeyCode::Tab, "Tab"},
            {KeyCode::Backspace, "Backspace"},
            {KeyCode::Delete, "Delete"},
            {KeyCode::LeftShift, "LeftShift"},
            {KeyCode::RightShift, "RightShift"},
            {KeyCode::LeftControl, "LeftControl"},
            {KeyCode::RightControl, "RightControl"},
            {KeyCode::LeftAlt, "LeftAlt"},
            {KeyCode::RightAlt, "RightAlt"},
            {KeyCode::UpArrow, "UpArrow"},
            {KeyCode::DownArrow, "DownArrow"},
            {KeyCode::LeftArrow, "LeftArrow"},
            {KeyCode::RightArrow, "RightArrow"},
            {KeyCode::Mouse0, "Mouse0"},
            {KeyCode::Mouse1, "Mouse1"},
            {KeyCode::Mouse2, "Mouse2"},
        };
        for (const auto& [k, s] : named) {
            n[static_cast<std::size_t>(k)] = s;
        }
        return n;
    }();
    auto i = static_cast<std::size_t>(key);
    // A code inside the table that was given no name yields an empty view; "?" marks only codes
    // past its end.
    return i < names.size() ? std::string_view(names[i]) : std::string_view("?");
}

} // namespace engine
