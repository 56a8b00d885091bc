#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hunt::test {

// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the web client: one thread, one connection
// at a time, canned answers by path. Unknown paths answer 404.
class LocalHttpServer {
public:
    // A canned answer.
    struct Response {
        int status = 200;
        std::string body;
        std::string location; // sent as a Location header when not empty
        bool stall = false;   // accept the request and never answer
    };

    // Listens on `port`, or on a free port when it is 0.
    explicit LocalHttpServer(int port = 0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Answers `path` with `response`.
    void Route(std::string path, Response response);
    // The full address of `path` on this server.
    std::string Url(std::string_view path) const;
    // Paths asked for so far, in order.
    std::vector<std::string> requests() const;

    // A port on 127.0.0.1 where nothing listens (connections are refused).
    static int UnusedPort();

private:
    void Serve();
    void Answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::vector<std::string> requests_;
    std::vector<int> stalled_;
    std::thread thread_;
};

} // namespace hunt::test
