#pragma once

#include "engine/scenes/AsyncOperation.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// An HTTP GET run on a worker thread; its outcome arrives on the main thread at the start of a
// later frame, when the operation finishes (so a routine can `co_await` it).
class WebRequest : public AsyncOperation {
public:
    // How the request ended.
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    // Starts a GET of `url` with the current engine's timeout. Only http:// and https://
    // addresses are fetched; any other fails (ConnectionError) at the next frame.
    static std::shared_ptr<WebRequest> Get(std::string_view url);
    // Seconds a request may take in all before it fails; 0 or less means no limit.
    static float defaultTimeout();
    // Sets the timeout for requests started from now on (10 seconds unless set).
    static void SetDefaultTimeout(float seconds);

    // Made by Get; public only so it can be made shared.
    WebRequest(std::string url, float timeoutSeconds) : url_(std::move(url)), timeout_(timeoutSeconds) {}

    // The address asked for.
    const std::string& url() const { return url_; }
    // Seconds the request may take.
    float timeout() const { return timeout_; }
    // How it ended; InProgress until done.
    Result result() const { return result_; }
    // The HTTP status code, 0 when no response came.
    long responseCode() const { return responseCode_; }
    // The response body (also for error statuses).
    const std::string& text() const { return text_; }
    // Why it failed; empty on success.
    const std::string& error() const { return error_; }

    // Internal, main thread: stores the outcome and finishes the operation.
    void Complete(Result result, long responseCode, std::string text, std::string error);
    // Internal: the engine ended first; the outcome says so but no completion runs.
    void Abandon();

private:
    std::string url_;
    float timeout_;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string text_;
    std::string error_;
};

} // namespace engine
