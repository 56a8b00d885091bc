/*
 * Serves canned HTTP answers from one background thread, which polls the listening socket, accepts
 * a connection, reads its headers and replies from the route table. Tests add routes and read the
 * request log from their own thread, so mutex_ guards both. The atomic stop_ flag ends the polling
 * loops, after which the destructor closes the sockets still open.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace hunt::test {
namespace {

// `port` goes in as the wanted port and comes out as the bound one: with 0 the kernel picks, and
// getsockname reports its choice.
int ListenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket failed");
    }
    int reuse = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind or listen failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// send may take only part of the text, so the loop goes on from `sent`. MSG_NOSIGNAL turns a
// client that hung up into an error return, where SIGPIPE would by default end the test program.
void SendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

LocalHttpServer::LocalHttpServer(int port) : port_(port) {
    // The socket listens before the thread starts, so a client can connect as soon as the
    // constructor returns.
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    // Joined before any descriptor is closed, since the thread may still be polling them or adding
    // to stalled_.
    thread_.join();
    for (int fd : stalled_) {
        ::close(fd);
    }
    ::close(listener_);
}

void LocalHttpServer::Route(std::string path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[std::move(path)] = std::move(response);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int LocalHttpServer::UnusedPort() {
    int port = 0;
    ::close(ListenOnLoopback(port));
    return port;
}

void LocalHttpServer::Serve() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms timeout bounds how long a quiet server takes to notice stop_.
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            Answer(connection);
        }
    }
}

void LocalHttpServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    // Headers may arrive in pieces, so bytes gather until the blank line; a request body isn't
    // waited for.
    while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 20) <= 0) {
            continue;
        }
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::size_t start = request.find(' ');
    // For "GET /a HTTP/1.1" start is 3 and end is 6, giving substr(4, 2), "/a". Without two spaces
    // the path is empty, and is logged as such.
    std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    std::string path = end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
    Response response{404, "not found", {}, false};
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        if (auto it = routes_.find(path); it != routes_.end()) {
            response = it->second;
        }
    }
    if (response.stall) {
        std::lock_guard lock(mutex_);
        // The descriptor stays open so that the client keeps waiting rather than seeing the
        // connection end; the destructor closes it.
        stalled_.push_back(connection);
        return;
    }
    std::string answer =
        "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    answer += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    answer += "Content-Type: text/plain\r\nConnection: close\r\n";
    if (!response.location.empty()) {
        answer += "Location: " + response.location + "\r\n";
    }
    answer += "\r\n" + response.body;
    SendAll(connection, answer);
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
}

} // namespace hunt::test
