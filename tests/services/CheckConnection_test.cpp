/*
 * Tests the connection probe, which requests an address over HTTP and switches the ad manager on
 * once an answer arrives. The manager starts disabled, so its enabled state shows what the probe
 * decided. Two clocks are involved: the probe's waiting runs on game time, while requests to the
 * local server take real time. GameSeconds therefore advances the game clock and, after each
 * frame, waits for open requests without moving it.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequestQueue.h"
#include "engine/sdk/AdPlaceholder.h"
#include "engine/time/Time.h"
#include "services/AdsManager.h"
#include "services/CheckConnection.h"
#include "tests/services/AdsFixture.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

using hunt::test::LocalHttpServer;

namespace {

class CheckConnectionTest : public hunt::test::AdsFixture {
protected:
    // The probe next to a disabled ad manager, asking `endpoint`.
    CheckConnection& MakeProbe(const std::string& endpoint) {
        // MakeManager has to come first, since it fills the ads_ that the probe is given below.
        MakeManager(false);
        auto* probe = engine::GameObject::Create("CheckConnection")->AddComponent<CheckConnection>();
        probe->_manager = ads_;
        probe->endpoint = endpoint;
        return *probe;
    }
    // Steps frames of `dt` for `seconds` of game time, giving the web worker real time while a
    // request is out.
    void GameSeconds(float seconds, float dt = 0.25f) {
        // The small allowance absorbs rounding: 1 s in steps of 0.25 s should take four frames,
        // and a sum that fell just short would otherwise cost a fifth.
        double end = engine::Engine::current().time().time + seconds - 1e-4;
        // The guard ends the loop even when game time does not move, as at time scale 0.
        for (int guard = 0; engine::Engine::current().time().time < end && guard < 100000; ++guard) {
            Frames(1, dt);
            AwaitRequests();
        }
    }
    // Waits (with one-millisecond frames) until every web request has come back.
    void AwaitRequests() {
        auto& queue = engine().Get<engine::WebRequestQueue>();
        // Waits for at least 5 s of real time at most, one millisecond a turn. The zero-length
        // frames let results be delivered while game time stays put.
        for (int i = 0; i < 5000 && queue.pendingCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1, 0.0f);
        }
    }
    // Until a test starts a server on this port nothing listens there, so the request fails.
    std::string Refused() const { return "http://127.0.0.1:" + std::to_string(port_) + "/connecttest.txt"; }

    // The number is kept so that a server can later come up at the very address the probe is
    // already asking.
    int port_ = LocalHttpServer::UnusedPort();
};

} // namespace

TEST_F(CheckConnectionTest, OfflineTheManagerStaysOffUntilTheEndpointComesUp) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    CheckConnection& probe = MakeProbe(Refused());
    GameSeconds(1.0f);
    EXPECT_EQ(CheckConnection::Instance.get(), &probe);
    EXPECT_FALSE(probe.iConnected);
    EXPECT_FALSE(ads_->enabled());
    EXPECT_NEAR(probe.Checkinterval, 20.5f, 0.3f) << "game time at the probe's end plus 20";
    ads_->ShowBannerTopRight();
    ads_->ShowInterstitialWithFallback();
    GameSeconds(1.0f);
    EXPECT_FALSE(ads_->isAdInitialized);
    EXPECT_EQ(engine::AdPlaceholder::showing(), nullptr);

    // The device comes online and the endpoint answers.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    LocalHttpServer server(port_);
    server.Route("/connecttest.txt", {200, "Microsoft Connect Test", {}, false});
    // The game clock has now run 19.5 s since the probe was made, just short of the next attempt.
    // Two more seconds take it past that.
    GameSeconds(17.5f);
    EXPECT_FALSE(ads_->enabled()) << "the next probe comes 20 s after the first";
    GameSeconds(2.0f);
    EXPECT_TRUE(probe.iConnected);
    EXPECT_TRUE(ads_->enabled());
    Frames(1);
    EXPECT_TRUE(ads_->isAdInitialized) << "the manager's first enabled frame starts the ads";
    // The first probe came before the server existed, so a single request has reached it.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(CheckConnectionTest, AnErrorStatusCountsAsNotConnectedAndProbingGoesOn) {
    LocalHttpServer server;
    server.Route("/connecttest.txt", {500, "down", {}, false});
    CheckConnection& probe = MakeProbe(server.Url("/connecttest.txt"));
    GameSeconds(1.0f);
    EXPECT_FALSE(probe.iConnected);
    EXPECT_FALSE(ads_->enabled());
    // The probe's address stays the same and just the answer changes, so the next attempt must
    // succeed without a restart.
    server.Route("/connecttest.txt", {200, "ok", {}, false});
    GameSeconds(20.0f);
    EXPECT_TRUE(probe.iConnected);
    EXPECT_TRUE(ads_->enabled());
}

TEST_F(CheckConnectionTest, ARepeatedProbeWaitsTheGameTimeAtItsEndPlusTwenty) {
    LocalHttpServer server;
    server.Route("/connecttest.txt", {200, "ok", {}, false});
    GameSeconds(30.0f); // the probe starts at game time 30
    CheckConnection& probe = MakeProbe(server.Url("/connecttest.txt"));
    GameSeconds(1.0f);
    ASSERT_EQ(server.requests().size(), 1u);
    // The wait is the game time at the probe's end plus 20. Starting at 30 and ending near 30.5
    // gives 50.5, so the second request is due at about 81. At game time 76 there is still one
    // request, and at 86 there are two.
    EXPECT_NEAR(probe.Checkinterval, 50.5f, 0.5f);
    GameSeconds(45.0f);
    EXPECT_EQ(server.requests().size(), 1u) << "not a fixed 20 s";
    GameSeconds(10.0f);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(CheckConnectionTest, ProbingPausesWhileTimeStandsStill) {
    LocalHttpServer server;
    server.Route("/connecttest.txt", {200, "ok", {}, false});
    CheckConnection& probe = MakeProbe(server.Url("/connecttest.txt"));
    GameSeconds(1.0f);
    ASSERT_EQ(server.requests().size(), 1u);
    engine::Time::SetTimeScale(0.0f);
    // These 200 frames of 0.25 s amount to 50 s of unscaled time, more than twice the wait, so a
    // probe running on real time would have sent another request.
    for (int i = 0; i < 200; ++i) {
        Frames(1, 0.25f);
    }
    EXPECT_EQ(server.requests().size(), 1u);
    engine::Time::SetTimeScale(1.0f);
    GameSeconds(21.0f);
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_TRUE(probe.iConnected);
}

TEST_F(CheckConnectionTest, ALaterCopyProbesOnItsOwnWithoutTakingOverTheInstance) {
    CheckConnection& first = MakeProbe(Refused());
    auto* second = engine::GameObject::Create("Copy")->AddComponent<CheckConnection>();
    second->endpoint = Refused();
    GameSeconds(1.0f);
    EXPECT_EQ(CheckConnection::Instance.get(), &first);
    // The copy starts near game time 0, so its wait comes to about 20. The value shows that it
    // finished a probe of its own although Instance still points to the first.
    EXPECT_NEAR(second->Checkinterval, 20.0f, 1.5f) << "the copy probed too";
}
