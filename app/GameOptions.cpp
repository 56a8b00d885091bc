/*
 * Turns the command line into a GameOptions through one table, in which each flag carries its
 * value name, its help line and the function that checks and stores its value. ParseGameOptions
 * looks each argument up in the table and hands over the value; GameOptionsHelp prints the same
 * rows, so a new row extends both. CheckStartScene is a separate, later step, since it asks the
 * scene manager's build list. The first failure ends parsing with the error text set.
 */
#include "app/GameOptions.h"

#include "engine/scenes/SceneManager.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace hunt {
namespace {

// One flag of the command line: its name, the name of its value (none for a switch), its help
// line, and what it does with the value.
struct Option {
    const char* name;
    // Null marks a switch: the parser then takes no further argument and passes an empty text to
    // `apply`.
    const char* value;
    const char* help;
    // Returns false after setting the error text; a switch's function returns the value it has
    // just assigned, which is true.
    std::function<bool(GameOptions&, const std::string&, std::string&)> apply;
};

// Reads decimal digits only (no sign, no spaces, no fraction) into a number within `max`.
bool ParseWhole(const std::string& text, std::uint64_t max, std::uint64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return false;
    }
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, out);
    // from_chars stops at the first character that is no digit, so "12x" leaves ptr short of the
    // end, and a number too big for 64 bits sets ec. `out` may be written even on failure, as with
    // the 12 here, so callers use it only on true.
    return ec == std::errc() && ptr == last && out <= max;
}

// A whole-number flag kept within 0..`max`.
template <class Store>
auto WholeNumber(const char* flag, std::uint64_t max, Store store) {
    return [flag, max, store](GameOptions& options, const std::string& text, std::string& error) {
        std::uint64_t n = 0;
        if (!ParseWhole(text, max, n)) {
            error = fmt::format("{} needs a whole number from 0 to {}, not '{}'", flag, max, text);
            return false;
        }
        // Runs only after the range check, so the narrowing casts in the table cannot lose
        // anything.
        store(options, n);
        return true;
    };
}

// Text flags that make no sense empty.
template <class Store>
auto NonEmpty(const char* flag, Store store) {
    return [flag, store](GameOptions& options, const std::string& text, std::string& error) {
        if (text.empty()) {
            error = fmt::format("{} needs a value, not an empty text", flag);
            return false;
        }
        store(options, text);
        return true;
    };
}

// "WxH" with both sides whole numbers from 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    constexpr std::uint64_t kLargest = 16384;
    std::size_t x = text.find('x');
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    // Splits at the first x: "1280x720x2" leaves "720x2", which fails as a number. Zero passes
    // ParseWhole, so the lower limit is tested apart.
    if (x == std::string::npos || !ParseWhole(text.substr(0, x), kLargest, w) ||
        !ParseWhole(text.substr(x + 1), kLargest, h) || w < 1 || h < 1) {
        return false;
    }
    // Written only once both sides are valid, so a bad size leaves the caller's values as they
    // were.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

const std::vector<Option>& Options() {
    constexpr auto kMaxInt = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    constexpr auto kMaxSeed = static_cast<std::uint64_t>(std::numeric_limits<unsigned>::max());
    // Built on the first call and kept until the program ends, so the row pointer held by the
    // parser stays valid.
    static const std::vector<Option> options = {
        {"--headless", nullptr, "run without a window or sound device",
         [](GameOptions& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--window", nullptr, "open a window even when no display is detected",
         [](GameOptions& o, const std::string&, std::string&) { return o.window = true; }},
        {"--frames", "N", "stop after N frames (headless runs stop after 3600 by default)",
         WholeNumber("--frames", kMaxInt,
                     [](GameOptions& o, std::uint64_t n) { o.frames = static_cast<int>(n); })},
        {"--scene", "NAME|INDEX", "start in this scene of the build list instead of the first one",
         NonEmpty("--scene",
                  [](GameOptions& o, const std::string& text) {
                      o.scene = text;
                      // The last --scene wins: a name given after a number must clear the old
                      // index, which would otherwise be preferred when the scene is checked.
                      o.sceneIndex.reset();
                      std::uint64_t n = 0;
                      // One leading digit is enough to be read as an index: "2nd" fails ParseWhole
                      // and becomes -1, not a scene name. NonEmpty has already made front() valid.
                      if (text.front() >= '0' && text.front() <= '9') {
                          // A number is a build index; one too large for any scene is kept as an
                          // index that no scene has, so the check names it.
                          o.sceneIndex = ParseWhole(text, kMaxInt, n) ? static_cast<int>(n) : -1;
                      }
                  })},
        {"--data-dir", "DIR", "keep saves and preferences in DIR",
         NonEmpty("--data-dir", [](GameOptions& o, const std::string& text) { o.dataDir = text; })},
        {"--seed", "N", "seed the random stream (0 to 4294967295)",
         WholeNumber("--seed", kMaxSeed,
                     [](GameOptions& o, std::uint64_t n) { o.seed = static_cast<unsigned>(n); })},
        {"--screenshot", "PATH", "write the last frame to PATH as PNG (drawn offscreen when headless)",
         NonEmpty("--screenshot", [](GameOptions& o, const std::string& text) { o.screenshot = text; })},
        {"--size", "WxH", "the window's size, each side 1 to 16384 (1280x720 by default)",
         [](GameOptions& o, const std::string& text, std::string& error) {
             if (!ParseSize(text, o.width, o.height)) {
                 error = fmt::format("--size needs WxH with each side from 1 to 16384, not '{}'", text);
                 return false;
             }
             return true;
         }},
        {"--unpaced", nullptr, "no vsync or frame-rate cap; logs the median frame time at the end",
         [](GameOptions& o, const std::string&, std::string&) { return o.unpaced = true; }},
        {"--help", nullptr, "show this text",
         [](GameOptions& o, const std::string&, std::string&) { return o.help = true; }},
    };
    return options;
}

} // namespace

bool ParseGameOptions(int argc, char** argv, GameOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-h") {
            arg = "--help";
        }
        const Option* found = nullptr;
        for (const Option& option : Options()) {
            if (arg == option.name) {
                found = &option;
                break;
            }
        }
        if (found == nullptr) {
            error = arg.rfind("-", 0) == 0 ? fmt::format("unknown option '{}'", arg)
                                           : fmt::format("unexpected argument '{}'", arg);
            return false;
        }
        std::string value;
        if (found->value != nullptr) {
            if (i + 1 >= argc) {
                error = fmt::format("{} needs a value ({})", found->name, found->value);
                return false;
            }
            // Takes the next argument whatever it looks like, so "--scene --headless" asks for a
            // scene called "--headless".
            value = argv[++i];
        }
        // Flags take effect in order, so those before a failure stay stored.
        if (!found->apply(options, value, error)) {
            return false;
        }
    }
    return true;
}

bool CheckStartScene(const GameOptions& options, std::string& error) {
    if (options.scene.empty()) {
        return true;
    }
    bool known = options.sceneIndex
                     ? *options.sceneIndex >= 0 && engine::SceneManager::HasBuildScene(*options.sceneIndex)
                     : engine::SceneManager::GetBuildIndexByName(options.scene) >= 0;
    if (!known) {
        error = fmt::format("--scene '{}' is not a scene of the build list", options.scene);
    }
    return known;
}

std::string GameOptionsHelp() {
    std::string text = "usage: hunt [options]\n";
    for (const Option& option : Options()) {
        // The flag is padded to 20 columns: "--frames N" takes 10 and gets 10 spaces.
        std::string flag = option.value ? fmt::format("{} {}", option.name, option.value) : option.name;
        text += fmt::format("  {:<20}{}\n", flag, option.help);
    }
    return text;
}

} // namespace hunt
