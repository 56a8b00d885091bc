/*
 * Creates requests and hands them to the current engine's WebRequestQueue, which later calls
 * Complete, or Abandon when it is destroyed first.
 */
#include "engine/platform/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/platform/WebRequestQueue.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string_view url) {
    auto& queue = Engine::current().Get<WebRequestQueue>();
    // The timeout is fixed here, so a later SetDefaultTimeout leaves this request alone.
    auto request = std::make_shared<WebRequest>(std::string(url), queue.defaultTimeout());
    queue.Send(request);
    return request;
}

float WebRequest::defaultTimeout() {
    return Engine::current().Get<WebRequestQueue>().defaultTimeout();
}

void WebRequest::SetDefaultTimeout(float seconds) {
    Engine::current().Get<WebRequestQueue>().SetDefaultTimeout(seconds);
}

void WebRequest::Complete(Result result, long responseCode, std::string text, std::string error) {
    result_ = result;
    responseCode_ = responseCode;
    text_ = std::move(text);
    error_ = std::move(error);
    // Comes last, so that whatever the finish sets going finds the outcome already stored.
    Finish();
}

void WebRequest::Abandon() {
    result_ = Result::ConnectionError;
    error_ = "the engine shut down before the request finished";
}

} // namespace engine
