/*
 * Runs web requests against a small HTTP server on this machine and checks when and how their
 * outcome reaches the game. WebRequest::Get starts a request, the network work goes on in real
 * time, and isDone() turns true while a frame is being stepped, so most waiting is a mix of frames
 * and short sleeps. Error statuses, timeouts and refused addresses finish along the same path as
 * successes. Ending the engine is the exception: the request is marked as failed but does not
 * complete.
 */
#include "engine/platform/WebRequest.h"

#include "engine/platform/WebRequestQueue.h"
#include "engine/time/RoutineRunner.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using engine::LogLevel;
using engine::WebRequest;
using Result = engine::WebRequest::Result;
using hunt::test::LocalHttpServer;

namespace {

// Offers two ways to wait. FramesUntilDone steps the engine and so lets results in; WaitForServer
// does not, for tests that need the request to be under way while the game has seen nothing of it.
class WebRequestTest : public hunt::test::EngineFixture {
protected:
    WebRequestTest() {
        // A route gives the status, the body, the redirect target and a flag that is set just for
        // /stall, whose request is expected to get no answer.
        server_.Route("/hello", {200, "hello world", {}, false});
        server_.Route("/missing", {404, "not here", {}, false});
        server_.Route("/moved", {302, "", "/hello", false});
        server_.Route("/to-file", {302, "", "file:///etc/passwd", false});
        server_.Route("/stall", {200, "", {}, true});
    }

    // Steps frames (letting real time pass for the worker) until `request` is done.
    void FramesUntilDone(const std::shared_ptr<WebRequest>& request) {
        // A thousand rounds of at least 5 ms allow about five seconds, so a stuck request fails
        // the test instead of hanging it. The second isDone() check avoids a sleep after the frame
        // that finished the request.
        for (int i = 0; i < 1000 && !request->isDone(); ++i) {
            Frames(1);
            if (!request->isDone()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        // A fatal assertion returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(request->isDone()) << request->url();
    }

    // Waits, without stepping frames, until the server has seen `count` requests.
    void WaitForServer(std::size_t count) {
        for (int i = 0; i < 1000 && server_.requests().size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GE(server_.requests().size(), count);
    }

    // Being a member of the derived fixture, the server is destroyed before the members of the
    // base fixture.
    LocalHttpServer server_;
};

// A coroutine, so `url` is taken by value to live on in its frame across the suspension. The two
// pointers must stay valid until it resumes. The frame number is written last, as the caller takes
// it for the sign that the text is ready.
engine::Routine FetchInRoutine(std::string url, std::string* text, int* resumedAtFrame) {
    std::shared_ptr<WebRequest> request = WebRequest::Get(url);
    co_await request;
    *text = request->text();
    *resumedAtFrame = engine::Engine::current().time().frameCount;
}

} // namespace

TEST_F(WebRequestTest, ASuccessfulGetArrivesOnlyAtTheStartOfAFrame) {
    auto request = WebRequest::Get(server_.Url("/hello"));
    int completions = 0;
    std::thread::id completedOn;
    request->completed = [&](engine::AsyncOperation&) {
        ++completions;
        // Noting the thread shows that the handler runs on the thread stepping the frames, not on
        // the one doing the network work.
        completedOn = std::this_thread::get_id();
    };
    WaitForServer(1);
    // WaitForServer proves that the request arrived, not that the answer came back; the pause
    // gives the answer time to do so.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The answer is in, but nothing reaches the game between frames.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), Result::InProgress);

    FramesUntilDone(request);
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello world");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(engine().Get<engine::WebRequestQueue>().pendingCount(), 0);
}

TEST_F(WebRequestTest, ErrorStatusesAndFailedConnectionsAreTold) {
    struct Case {
        const char* name;
        std::string url;
        Result result;
        long code;
        std::string text;
        std::string errorContains;
    };
    // A local port with no listener gives a real connection failure without involving another
    // machine.
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/";
    // An error status is still an answer, so its code and body are kept under ProtocolError. A
    // ConnectionError has code 0 and no text, even for /to-file, where the server did reply with
    // 302. The fragment "onnect" matches both "Connect" and "connect".
    const std::vector<Case> cases = {
        {"404 keeps its body", server_.Url("/missing"), Result::ProtocolError, 404, "not here", "404"},
        {"unknown path", server_.Url("/nothing"), Result::ProtocolError, 404, "not found", "404"},
        {"redirect followed", server_.Url("/moved"), Result::Success, 200, "hello world", ""},
        {"redirect to a file refused", server_.Url("/to-file"), Result::ConnectionError, 0, "", "file"},
        {"refused connection", refused, Result::ConnectionError, 0, "", "onnect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = WebRequest::Get(c.url);
        FramesUntilDone(request);
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->text(), c.text);
        if (c.errorContains.empty()) {
            EXPECT_EQ(request->error(), "");
        } else {
            EXPECT_NE(request->error().find(c.errorContains), std::string::npos) << request->error();
        }
    }
}

TEST_F(WebRequestTest, ASilentServerTimesOut) {
    // Must come before Get, since the request takes over the default when it is made. 0.3 seconds
    // also fits well within the wait in FramesUntilDone.
    WebRequest::SetDefaultTimeout(0.3f);
    auto request = WebRequest::Get(server_.Url("/stall"));
    EXPECT_EQ(request->timeout(), 0.3f);
    FramesUntilDone(request);
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, AddressesThatAreNotWebAddressesAreRefused) {
    for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/", "javascript:alert(1)", "", "http://"}) {
        SCOPED_TRACE(url);
        log_.Clear();
        auto request = WebRequest::Get(url);
        EXPECT_EQ(log_.Count(LogLevel::Warning, "only http"), 1);
        // A refused address does not finish inside Get but on the next frame, as other requests
        // do, which leaves the caller time to set a completion handler.
        EXPECT_FALSE(request->isDone());
        Frames(1);
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), Result::ConnectionError);
        EXPECT_FALSE(request->error().empty());
    }
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(WebRequestTest, ARoutineCanAwaitARequest) {
    std::string text;
    // -1 stands for "not resumed yet" and keeps the loop below going until the routine stores a
    // frame number.
    int resumedAtFrame = -1;
    engine::RoutineRunner::Run(FetchInRoutine(server_.Url("/hello"), &text, &resumedAtFrame));
    for (int i = 0; i < 1000 && resumedAtFrame < 0; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(text, "hello world");
    EXPECT_GT(resumedAtFrame, 0);
}

TEST_F(WebRequestTest, ACompletionHandlerMayStartAnotherRequest) {
    std::shared_ptr<WebRequest> second;
    auto first = WebRequest::Get(server_.Url("/missing"));
    // This adds a request while the finished one is still being reported. `second` lives outside
    // the handler, so the new request can be followed afterwards.
    first->completed = [&](engine::AsyncOperation&) { second = WebRequest::Get(server_.Url("/hello")); };
    FramesUntilDone(first);
    ASSERT_TRUE(second);
    FramesUntilDone(second);
    EXPECT_EQ(second->text(), "hello world");
}

TEST_F(WebRequestTest, EndingTheEngineAbandonsRequestsStillRunning) {
    auto request = WebRequest::Get(server_.Url("/stall"));
    bool completed = false;
    request->completed = [&](engine::AsyncOperation&) { completed = true; };
    WaitForServer(1);
    // The engine is gone from here on, so no more frames can be stepped. The shared pointer keeps
    // the request readable: its result is now an error, yet isDone() stays false and the handler
    // is not called.
    engine_.reset(); // must not wait for the ten-second timeout
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(completed);
    EXPECT_EQ(request->result(), Result::ConnectionError);
}

TEST_F(WebRequestTest, TestRunsReachOnlyThisMachine) {
    for (std::string url : {"http://www.example.com/connecttest.txt", "https://127.0.0.1.example.com/",
                            "http://localhost@example.com/"}) {
        SCOPED_TRACE(url);
        log_.Clear();
        auto request = WebRequest::Get(url);
        EXPECT_EQ(log_.Count(LogLevel::Warning, "only addresses on this machine"), 1);
        Frames(1);
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), Result::ConnectionError);
    }
    for (std::string url : {server_.Url("/hello"), "http://LOCALHOST:" + server_.Url("/hello").substr(17)}) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        FramesUntilDone(request);
        EXPECT_EQ(request->result(), Result::Success);
    }
}
