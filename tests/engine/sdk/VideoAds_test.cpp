/*
 * Checks the order and wording of what a video ad network tells its listeners about start-up,
 * loads and shows. Listener turns each answer into a line of text, so a whole exchange is compared
 * as one list. The normal order is Initialize, then Load for a placement, then Show, with time
 * stepped between them because answers come later. Calls made out of order must end in a named
 * failure instead of silence.
 */
#include "engine/core/GameObject.h"
#include "engine/sdk/AdPlaceholder.h"
#include "engine/sdk/VideoAds.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Notes every answer of the network as text.
class Listener : public Behaviour,
                 public IVideoAdsInitializationListener,
                 public IVideoAdsLoadListener,
                 public IVideoAdsShowListener {
public:
    // Kept as text together with the placement id and error name, so a missing, extra or misplaced
    // answer shows up in one comparison.
    void OnInitializationComplete() override { heard.push_back("init"); }
    void OnInitializationFailed(VideoAdsInitializationError e, const std::string&) override {
        heard.push_back("init failed " + ToString(e));
    }
    void OnVideoAdsAdLoaded(const std::string& id) override { heard.push_back("loaded " + id); }
    void OnVideoAdsFailedToLoad(const std::string& id, VideoAdsLoadError e, const std::string&) override {
        heard.push_back("load failed " + id + " " + ToString(e));
    }
    void OnVideoAdsShowFailure(const std::string& id, VideoAdsShowError e, const std::string&) override {
        heard.push_back("show failed " + id + " " + ToString(e));
    }
    void OnVideoAdsShowStart(const std::string& id) override { heard.push_back("start " + id); }
    void OnVideoAdsShowClick(const std::string& id) override { heard.push_back("click " + id); }
    void OnVideoAdsShowComplete(const std::string& id, VideoAdsShowCompletionState s) override {
        heard.push_back(std::string(s == VideoAdsShowCompletionState::COMPLETED ? "completed " : "skipped ") +
                        id);
    }
    std::vector<std::string> heard;
};

class VideoAdsTest : public hunt::test::EngineFixture {
protected:
    // The listener is a component on its own object, so a test can destroy one to see what happens
    // to answers still on their way.
    VideoAdsTest() {
        VideoAds::Settings().loadDelay = 0.2f;
        VideoAds::Settings().adSeconds = 1.0f;
        listener_ = GameObject::Create("Listener")->AddComponent<Listener>();
    }
    Listener* listener_ = nullptr;
};

} // namespace

TEST_F(VideoAdsTest, InitialiseLoadAndShowAPlacementOnce) {
    // Called before Initialize on purpose; the refusal is the first line in the list below.
    VideoAds::Show("rewarded", listener_);
    VideoAds::Initialize("game", true, listener_);
    VideoAds::Initialize("other", false, listener_); // ignored while the first runs
    Seconds(0.2f);
    EXPECT_TRUE(VideoAds::isInitialized());
    // The game id and test mode are those of the first call, and init appears once in the list, so
    // the second call left no trace.
    EXPECT_EQ(VideoAds::gameId(), "game");
    EXPECT_TRUE(VideoAds::testMode());
    VideoAds::Load("rewarded", listener_);
    Seconds(0.3f);
    EXPECT_TRUE(VideoAds::isReady("rewarded"));
    VideoAds::Show("rewarded", listener_);
    EXPECT_NE(AdPlaceholder::showing(), nullptr);
    // Just past the ad length of one second, so the show ends as completed.
    Seconds(1.1f);
    // The finished show used up the placement. Without a new Load, this one is answered with
    // NOT_READY.
    VideoAds::Show("rewarded", listener_);
    Frames(1);
    EXPECT_EQ(
        listener_->heard,
        (std::vector<std::string>{"show failed rewarded NOT_INITIALIZED", "init", "loaded rewarded",
                                  "start rewarded", "completed rewarded", "show failed rewarded NOT_READY"}));
}

TEST_F(VideoAdsTest, FailuresCarryTheNetworksErrorNames) {
    VideoAds::Load("early", listener_);
    Seconds(0.3f);
    // Turning fill off does not hinder start-up: init still succeeds, and the later load is what
    // fails.
    VideoAds::Settings().fill = false;
    VideoAds::Initialize("game", false, listener_);
    Seconds(0.2f);
    VideoAds::Load("interstitial", listener_);
    Seconds(0.3f);
    EXPECT_EQ(listener_->heard, (std::vector<std::string>{"load failed early INITIALIZE_FAILED", "init",
                                                          "load failed interstitial NO_FILL"}));
}

TEST_F(VideoAdsTest, AnEmptyGameIdFailsInitialisation) {
    VideoAds::Initialize("", false, listener_);
    Seconds(0.2f);
    EXPECT_FALSE(VideoAds::isInitialized());
    EXPECT_EQ(listener_->heard, std::vector<std::string>{"init failed INVALID_ARGUMENT"});
}

TEST_F(VideoAdsTest, AClosedShowIsSkippedAndADestroyedListenerHearsNothing) {
    VideoAds::Initialize("game", false, listener_);
    Seconds(0.2f);
    VideoAds::Load("a", listener_);
    // Two placements are loaded side by side because one show uses up one of them and the test
    // needs two shows.
    VideoAds::Load("b", listener_);
    Seconds(0.3f);
    VideoAds::Show("a", listener_);
    // Closed before its second is over, which is reported as skipped and not as a failure.
    AdPlaceholder::showing()->Close();
    Frames(1);
    EXPECT_EQ(listener_->heard.back(), "skipped a");
    // A second listener, so that listener_ stays alive while this one is destroyed in the middle
    // of its show.
    auto* gone = GameObject::Create("Gone")->AddComponent<Listener>();
    VideoAds::Show("b", gone);
    Object::Destroy(gone->gameObject());
    Seconds(1.2f); // the show ends with its listener gone: no call into it
    EXPECT_EQ(AdPlaceholder::showing(), nullptr);
}
