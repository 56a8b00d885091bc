#include "app/GameOptions.h"

#include <charconv>
#include <cstring>

namespace hunt {
namespace {

bool ParseInt(const std::string& text, long long& out) {
    auto* first = text.data();
    auto* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && !text.empty();
}

} // namespace

bool ParseGameOptions(int argc, char** argv, GameOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "missing value after " + arg;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 0) {
                error = error.empty() ? "--frames needs a whole number of frames" : error;
                return false;
            }
            options.frames = static_cast<int>(n);
        } else if (arg == "--scene") {
            if (!value(options.scene)) {
                return false;
            }
            long long n = 0;
            if (ParseInt(options.scene, n)) {
                options.sceneIndex = static_cast<int>(n);
            }
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) {
                return false;
            }
        } else if (arg == "--seed") {
            long long n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 0) {
                error = error.empty() ? "--seed needs a whole number" : error;
                return false;
            }
            options.seed = static_cast<unsigned>(n);
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) {
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

std::string GameOptionsHelp() {
    return "usage: hunt [options]\n"
           "  --headless          run without a window or sound device\n"
           "  --window            open a window even when no display is detected\n"
           "  --frames N          stop after N frames (headless runs stop after 3600 by default)\n"
           "  --scene NAME|INDEX  start in this scene instead of the first one\n"
           "  --data-dir DIR      keep saves and preferences in DIR\n"
           "  --seed N            seed the random stream\n"
           "  --screenshot PATH   write the last frame to PATH as PNG\n"
           "  --help              show this text\n";
}

} // namespace hunt
