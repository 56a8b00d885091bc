/*
 * Moves web requests from the main thread to one curl worker and back. Send files the request in
 * waiting_ under a new id and puts a plain Job in the inbox; the worker turns each Job into a
 * Transfer, drives them together through the multi handle and puts Outcomes in the outbox;
 * OnFrameBegin matches those to waiting_ by id. The worker never touches a WebRequest or waiting_,
 * so these need no lock, while the inbox, the outbox and the stop flag are used under mutex_.
 */
#include "engine/platform/WebRequestQueue.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/WebAddress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kCategory = "WebRequest";
// 64 MiB, or 67,108,864 bytes, for one response body.
constexpr std::size_t kMaxBodyBytes = 64u << 20;

// One transfer on the worker.
struct Transfer {
    // Held here for the whole transfer because its id is needed again when the outcome is made.
    WebRequestQueue::Job job;
    std::string body;
    std::string noProxy;
    char errorText[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit.
    if (transfer->body.size() + bytes > kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// The user's no-proxy list plus the loopback addresses: a local server is never reached
// through a proxy.
std::string NoProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            list = std::string(value) + "," + list;
            break;
        }
    }
    return list;
}

// The handle keeps raw pointers to the transfer and its error buffer, so the Transfer must stay at
// one address while curl works on it. The caller owns the returned handle.
CURL* MakeEasyHandle(Transfer& transfer) {
    CURL* easy = curl_easy_init();
    if (!easy) {
        return nullptr;
    }
    const auto& job = transfer.job;
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, so a server cannot send the transfer on to a
    // file or another protocol.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Keeps curl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // With no limit set, the total time is left unbounded, while curl's own default for connecting
    // still applies.
    if (job.timeoutMilliseconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.timeoutMilliseconds);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, job.timeoutMilliseconds);
    }
    curl_easy_setopt(easy, CURLOPT_NOPROXY, transfer.noProxy.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, job.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    return easy;
}

WebRequestQueue::Outcome MakeOutcome(Transfer& transfer, CURL* easy, CURLcode code) {
    WebRequestQueue::Outcome outcome;
    outcome.id = transfer.job.id;
    // A failed transfer reports no status and drops any part of the body that arrived.
    if (code != CURLE_OK) {
        outcome.result = WebRequest::Result::ConnectionError;
        // Asked first, since curl itself would only speak of a write error here.
        if (transfer.tooLarge) {
            outcome.error = "the response is too large";
        } else if (transfer.errorText[0] != '\0') {
            outcome.error = transfer.errorText;
        } else {
            outcome.error = curl_easy_strerror(code);
        }
        return outcome;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    outcome.responseCode = status;
    outcome.text = std::move(transfer.body);
    // The transfer itself worked, so a 404 keeps its body and status and gets the error "HTTP
    // 404".
    if (status >= 400) {
        outcome.result = WebRequest::Result::ProtocolError;
        outcome.error = fmt::format("HTTP {}", status);
    } else {
        outcome.result = WebRequest::Result::Success;
    }
    return outcome;
}

} // namespace

WebRequestQueue::WebRequestQueue() : userAgent_(Engine::current().config().gameName) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

WebRequestQueue::~WebRequestQueue() {
    // No worker exists if no request ever got as far as StartWorker.
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Cuts short the worker's poll, which could otherwise sleep for up to a second before it
        // sees the flag.
        curl_multi_wakeup(multi_);
        worker_.join();
    }
    // Must follow the join, as the worker uses the multi handle until it ends.
    if (multi_) {
        curl_multi_cleanup(multi_);
    }
    // This includes requests whose outcome reached the outbox but was not delivered.
    for (auto& [id, request] : waiting_) {
        request->Abandon();
    }
    curl_global_cleanup();
}

void WebRequestQueue::Refuse(std::uint64_t id, const std::string& url, const std::string& why) {
    Log::Write(LogLevel::Warning, kCategory, fmt::format("refused \"{}\": {}", url, why));
    // Going through the outbox gives a refusal the same path as a real outcome: the caller hears
    // of it in OnFrameBegin, not inside Send.
    std::lock_guard lock(mutex_);
    outbox_.push_back(Outcome{id, WebRequest::Result::ConnectionError, 0, {}, why});
}

void WebRequestQueue::Send(const std::shared_ptr<WebRequest>& request) {
    std::uint64_t id = ++nextId_;
    // Filed before the checks, because a refused request is also delivered by its id.
    waiting_.emplace(id, request);
    if (!WebAddress::IsAllowed(request->url())) {
        Refuse(id, request->url(), "only http:// and https:// addresses are fetched");
        return;
    }
    if (Engine::current().config().loopbackOnly && !WebAddress::IsLoopback(request->url())) {
        Refuse(id, request->url(), "only addresses on this machine are fetched in this run");
        return;
    }
    Job job;
    job.id = id;
    job.url = request->url();
    float timeout = request->timeout();
    // Rounds to milliseconds: 2.5 seconds gives 2500. A tiny limit such as 0.0001 would round to
    // 0, which means no limit, so it becomes 1.
    job.timeoutMilliseconds = timeout > 0.0f ? std::max(1L, std::lround(timeout * 1000.0f)) : 0L;
    job.userAgent = userAgent_;
    // Must come before the wakeup below, which needs multi_ to exist.
    StartWorker();
    {
        std::lock_guard lock(mutex_);
        inbox_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
}

void WebRequestQueue::StartWorker() {
    if (worker_.joinable()) {
        return;
    }
    // Set before the thread starts, so the worker can read the pointer without the lock.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { RunWorker(); });
}

void WebRequestQueue::RunWorker() {
    // Owned through unique_ptr so that each Transfer keeps its address when the map grows.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
    std::string noProxy = NoProxyList();
    for (;;) {
        std::vector<Job> jobs;
        std::vector<Outcome> finished;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
            // Takes the whole batch at once, so the lock is not held during curl calls.
            jobs.swap(inbox_);
        }
        for (Job& job : jobs) {
            auto transfer = std::make_unique<Transfer>();
            transfer->job = std::move(job);
            transfer->noProxy = noProxy;
            CURL* easy = MakeEasyHandle(*transfer);
            if (!easy || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
                if (easy) {
                    curl_easy_cleanup(easy);
                }
                // Reported like any other outcome, so the request does not stay in waiting_ for
                // good.
                finished.push_back(Outcome{transfer->job.id,
                                           WebRequest::Result::ConnectionError,
                                           0,
                                           {},
                                           "could not start the request"});
                continue;
            }
            active.emplace(easy, std::move(transfer));
        }
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            // The message dies with its handle's removal: read it first.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            auto it = active.find(easy);
            if (it != active.end()) {
                finished.push_back(MakeOutcome(*it->second, easy, code));
                active.erase(it);
            }
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        if (!finished.empty()) {
            std::lock_guard lock(mutex_);
            for (Outcome& outcome : finished) {
                outbox_.push_back(std::move(outcome));
            }
        }
        // Sleeps until a socket is ready, a timer is due, or Send or the destructor wakes us.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by the stop produce no outcome; the destructor abandons their requests.
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
}

void WebRequestQueue::OnFrameBegin() {
    std::vector<Outcome> finished;
    {
        std::lock_guard lock(mutex_);
        // Requests refused by a completion handler below land in the emptied outbox and wait for
        // the next frame.
        finished.swap(outbox_);
    }
    for (Outcome& outcome : finished) {
        auto it = waiting_.find(outcome.id);
        if (it == waiting_.end()) {
            continue;
        }
        // Keeps the request alive after its map entry is gone, through the call and the error
        // message.
        std::shared_ptr<WebRequest> request = std::move(it->second);
        waiting_.erase(it);
        // A completion handler may start new requests; it runs after the map is settled, and
        // one that throws spoils only itself.
        try {
            request->Complete(outcome.result, outcome.responseCode, std::move(outcome.text),
                              std::move(outcome.error));
        } catch (const std::exception& error) {
            Log::Write(LogLevel::Error, kCategory,
                       fmt::format("completion of {} failed: {}", request->url(), error.what()));
        }
    }
}

} // namespace engine
