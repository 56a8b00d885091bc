#pragma once

#include "engine/core/Subsystem.h"
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Runs the web requests of one engine on a worker thread (libcurl) and hands their outcomes
// back at the start of the next frame, on the main thread.
class WebRequestQueue : public Subsystem {
public:
    // Readies curl; the worker thread starts with the first request.
    WebRequestQueue();
    // Stops the worker at once; unfinished requests are abandoned.
    ~WebRequestQueue() override;
    WebRequestQueue(const WebRequestQueue&) = delete;
    WebRequestQueue& operator=(const WebRequestQueue&) = delete;

    // Starts `request` (refusing addresses that are not http or https).
    void Send(const std::shared_ptr<WebRequest>& request);
    // Number of requests not yet delivered.
    int pendingCount() const { return static_cast<int>(waiting_.size()); }

    // Seconds a new request may take; 0 or less means no limit.
    float defaultTimeout() const { return defaultTimeout_; }
    // Sets the timeout of requests started from now on.
    void SetDefaultTimeout(float seconds) { defaultTimeout_ = seconds; }

    // Delivers every outcome the worker has finished.
    void OnFrameBegin() override;

    // What the worker is handed.
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        long timeoutMilliseconds = 0;
        std::string userAgent;
    };
    // What the worker hands back.
    struct Outcome {
        std::uint64_t id = 0;
        WebRequest::Result result = WebRequest::Result::ConnectionError;
        long responseCode = 0;
        std::string text;
        std::string error;
    };

private:
    void StartWorker();
    // Fails request `id` at the next frame without fetching it.
    void Refuse(std::uint64_t id, const std::string& url, const std::string& why);
    void RunWorker();

    std::unordered_map<std::uint64_t, std::shared_ptr<WebRequest>> waiting_;
    std::uint64_t nextId_ = 0;
    float defaultTimeout_ = 10.0f;
    std::string userAgent_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::vector<Job> inbox_;
    std::vector<Outcome> outbox_;
    bool stopping_ = false;
    CURLM* multi_ = nullptr; // the worker's, kept here so the main thread can wake it
    std::thread worker_;
};

} // namespace engine
