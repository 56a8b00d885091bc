#pragma once

#include <optional>
#include <string>

namespace hunt {

// What the command line asks of a run of the game.
struct GameOptions {
    bool help = false;
    bool headless = false;
    bool window = false;
    int frames = -1;               // stop after this many frames; -1 runs until the game quits
    std::string scene;             // start scene by name or build index; empty: the first scene
    std::optional<int> sceneIndex; // set when `scene` is a number
    std::string dataDir;           // saves and preferences; empty: the default folder
    std::optional<unsigned> seed;  // seed of the random stream
    std::string screenshot;        // write the last frame here as PNG
    int width = 1280;              // window size in screen units (--size WxH)
    int height = 720;
    bool unpaced = false; // no frame pacing or vsync: frames as fast as they can be drawn
};

// Reads the flags strictly: an unknown flag, a missing value, a value that is not a whole number
// where one is needed or that lies outside the flag's range fails with `error` naming it.
bool ParseGameOptions(int argc, char** argv, GameOptions& options, std::string& error);
// Whether the start scene asked for is in the build list (call once the content is registered);
// false with `error` naming it otherwise.
bool CheckStartScene(const GameOptions& options, std::string& error);
// The text of --help.
std::string GameOptionsHelp();

} // namespace hunt
