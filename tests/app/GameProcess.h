#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace hunt::test {

// The built game executable run as a child process, its output collected.
class GameProcess {
public:
    // Starts the game with `arguments` (the program name is added).
    explicit GameProcess(const std::vector<std::string>& arguments);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Reads output until `text` shows on the standard error or output (true), or the game ends or
    // `seconds` pass (false).
    bool WaitForOutput(const std::string& text, double seconds);
    // Sends `signal` to the game.
    void Signal(int signal);
    // Waits for the game to end (killing it after `seconds`) and returns its exit code, or 128 +
    // the signal that ended it.
    int Wait(double seconds = 60.0);
    // Everything the game wrote so far.
    const std::string& output() const { return output_; }

    // Runs the game to its end.
    static int Run(const std::vector<std::string>& arguments, std::string& output, double seconds = 60.0);

private:
    // Reads what is there within `milliseconds`; false once the pipe is closed.
    bool ReadSome(int milliseconds);

    pid_t pid_ = -1;
    int pipe_ = -1;
    int status_ = -1;
    std::string output_;
};

} // namespace hunt::test
