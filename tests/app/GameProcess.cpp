/*
 * Runs the game as a forked child whose standard output and error share one pipe, and gathers the
 * text for tests to search. Bytes leave the pipe only through ReadSome, which both waiting methods
 * keep calling, so the child does not block on a full pipe meanwhile. status_ stays negative until
 * Wait has reaped the child; the destructor relies on that to decide whether to kill and reap it.
 */
#include "tests/app/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace hunt::test {

GameProcess::GameProcess(const std::vector<std::string>& arguments) {
    int fds[2];
    // Close-on-exec drops both original ends in the game; the copies dup2 makes do not inherit the
    // flag and stay open.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    std::vector<std::string> all = {HUNT_EXECUTABLE};
    all.insert(all.end(), arguments.begin(), arguments.end());
    pid_ = ::fork();
    if (pid_ < 0) {
        throw std::runtime_error("no fork");
    }
    if (pid_ == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : all) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now, otherwise reading would never reach end of file.
    pipe_ = fds[0];
}

GameProcess::~GameProcess() {
    if (status_ < 0 && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (pipe_ >= 0) {
        ::close(pipe_);
    }
}

bool GameProcess::ReadSome(int milliseconds) {
    if (pipe_ < 0) {
        return false;
    }
    pollfd entry{pipe_, POLLIN, 0};
    // True here means only that the pipe is still open, not that text arrived.
    if (::poll(&entry, 1, milliseconds) <= 0) {
        return true;
    }
    char buffer[4096];
    ssize_t n = ::read(pipe_, buffer, sizeof buffer);
    if (n <= 0) {
        ::close(pipe_);
        pipe_ = -1;
        return false;
    }
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool GameProcess::WaitForOutput(const std::string& text, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (output_.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end || !ReadSome(50)) {
            return output_.find(text) != std::string::npos;
        }
    }
    return true;
}

void GameProcess::Signal(int signal) {
    ::kill(pid_, signal);
}

int GameProcess::Wait(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Past the deadline the loop kills but keeps going until waitpid reaps the child, so a timeout
    // normally returns 128 + 9 = 137.
    while (status_ < 0) {
        ReadSome(50);
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        } else if (std::chrono::steady_clock::now() > end) {
            ::kill(pid_, SIGKILL);
        }
    }
    // The rest of the output, until the pipe closes (or a moment passes, should anything else hold it).
    auto drained = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (pipe_ >= 0 && std::chrono::steady_clock::now() < drained && ReadSome(50)) {
    }
    return status_;
}

int GameProcess::Run(const std::vector<std::string>& arguments, std::string& output, double seconds) {
    GameProcess game(arguments);
    int code = game.Wait(seconds);
    output = game.output();
    return code;
}

} // namespace hunt::test
