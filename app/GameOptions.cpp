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

// "WxH" with both sides from 1 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    long long w = 0;
    long long h = 0;
    constexpr long long kLargest = 16384;
    if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h) || w < 1 || h < 1 ||
        w > kLargest || h > kLargest) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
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
        } else if (arg == "--size") {
            if (!value(v) || !ParseSize(v, options.width, options.height)) {
                error = error.empty() ? "--size needs WIDTHxHEIGHT, each from 1 to 16384" : error;
                return false;
            }
        } else if (arg == "--unpaced") {
            options.unpaced = true;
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
           "  --size WxH          open the window W by H (1280x720 by default)\n"
           "  --unpaced           draw frames as fast as possible (no vsync or frame-rate cap) and log\n"
           "                      the median frame time at the end\n"
           "  --help              show this text\n";
}

} // namespace hunt
