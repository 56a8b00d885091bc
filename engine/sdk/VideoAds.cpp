/*
 * Simulates an ad network whose initialisation, loads and show failures are answered through a
 * schedule that is run at the start of each frame. Initialize sets the state that Load checks when
 * its delay ends, Load marks a placement as ready, and Show uses that mark up and opens a
 * placeholder ad. The static methods all work on the one VideoAds subsystem of the current engine.
 * Listeners are held through a guard that is asked again just before each call.
 */
#include "engine/sdk/VideoAds.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/sdk/AdPlaceholder.h"

#include <utility>

namespace engine {
namespace {

constexpr const char* kNetworkName = "Second ad network (local stand-in)";

// A listener and, when it is an engine object, its liveness: a destroyed listener hears nothing.
template <class Listener>
class Guarded {
public:
    // A null listener fails the cast and stays null, so callers may pass none.
    explicit Guarded(Listener* listener) : listener_(listener) {
        if (auto* object = dynamic_cast<const Object*>(listener)) {
            anchor_ = object->anchor();
            isObject_ = true;
        }
    }
    Listener* get() const {
        if (listener_ == nullptr) {
            return nullptr;
        }
        // Only engine objects can be checked for destruction. Any other listener is returned as it
        // is and must outlive the answers it waits for.
        if (isObject_) {
            auto anchor = anchor_.lock();
            return anchor && anchor->object != nullptr ? listener_ : nullptr;
        }
        return listener_;
    }

private:
    Listener* listener_;
    std::weak_ptr<detail::Anchor> anchor_;
    bool isObject_ = false;
};

} // namespace

std::string ToString(VideoAdsInitializationError error) {
    switch (error) {
    case VideoAdsInitializationError::INTERNAL_ERROR:
        return "INTERNAL_ERROR";
    case VideoAdsInitializationError::INVALID_ARGUMENT:
        return "INVALID_ARGUMENT";
    case VideoAdsInitializationError::AD_BLOCKER_DETECTED:
        return "AD_BLOCKER_DETECTED";
    // UNKNOWN and any value without a case of its own share this name.
    default:
        return "UNKNOWN";
    }
}

std::string ToString(VideoAdsLoadError error) {
    switch (error) {
    case VideoAdsLoadError::INITIALIZE_FAILED:
        return "INITIALIZE_FAILED";
    case VideoAdsLoadError::INTERNAL_ERROR:
        return "INTERNAL_ERROR";
    case VideoAdsLoadError::INVALID_ARGUMENT:
        return "INVALID_ARGUMENT";
    case VideoAdsLoadError::NO_FILL:
        return "NO_FILL";
    case VideoAdsLoadError::TIMEOUT:
        return "TIMEOUT";
    default:
        return "UNKNOWN";
    }
}

std::string ToString(VideoAdsShowError error) {
    switch (error) {
    case VideoAdsShowError::NOT_INITIALIZED:
        return "NOT_INITIALIZED";
    case VideoAdsShowError::NOT_READY:
        return "NOT_READY";
    case VideoAdsShowError::VIDEO_PLAYER_ERROR:
        return "VIDEO_PLAYER_ERROR";
    case VideoAdsShowError::INVALID_ARGUMENT:
        return "INVALID_ARGUMENT";
    case VideoAdsShowError::ALREADY_SHOWING:
        return "ALREADY_SHOWING";
    default:
        return "UNKNOWN";
    }
}

VideoAds& VideoAds::Current() {
    return Engine::current().Get<VideoAds>();
}

void VideoAds::Initialize(const std::string& gameId, bool testMode, IVideoAdsInitializationListener* listener) {
    VideoAds& network = Current();
    if (network.initializing_ || network.initialized_) {
        return;
    }
    network.initializing_ = true;
    network.gameId_ = gameId;
    network.testMode_ = testMode;
    // The delay is read now, so changing the setting later does not affect a request already under
    // way.
    network.schedule_.After(network.settings.initDelay, [guard = Guarded(listener)] {
        VideoAds& now = Current();
        now.initializing_ = false;
        // After this failure both flags are false, so a later Initialize starts again with its new
        // arguments.
        if (now.gameId_.empty()) {
            if (auto* l = guard.get()) {
                l->OnInitializationFailed(VideoAdsInitializationError::INVALID_ARGUMENT, "The game id is empty.");
            }
            return;
        }
        // Set before the listener is told, so isInitialized is already true inside its callback.
        now.initialized_ = true;
        if (auto* l = guard.get()) {
            l->OnInitializationComplete();
        }
    });
}

bool VideoAds::isInitialized() {
    return Current().initialized_;
}

void VideoAds::Load(const std::string& placementId, IVideoAdsLoadListener* listener) {
    VideoAds& network = Current();
    network.schedule_.After(network.settings.loadDelay, [placementId, guard = Guarded(listener)] {
        VideoAds& now = Current();
        // Checked when the delay ends, not when Load is called. A load requested during
        // initialisation therefore succeeds if initialisation finishes first.
        if (!now.initialized_) {
            if (auto* l = guard.get()) {
                l->OnVideoAdsFailedToLoad(placementId, VideoAdsLoadError::INITIALIZE_FAILED,
                                          "The network is not initialised.");
            }
            return;
        }
        if (!now.settings.fill) {
            if (auto* l = guard.get()) {
                l->OnVideoAdsFailedToLoad(placementId, VideoAdsLoadError::NO_FILL, now.settings.noFillMessage);
            }
            return;
        }
        // The placement becomes ready even if its listener has been destroyed in the meantime.
        now.loaded_[placementId] = true;
        if (auto* l = guard.get()) {
            l->OnVideoAdsAdLoaded(placementId);
        }
    });
}

void VideoAds::Show(const std::string& placementId, IVideoAdsShowListener* listener) {
    VideoAds& network = Current();
    // Captures by reference because it is only called within Show; the scheduled callback inside
    // it holds copies. The zero delay puts the failure in a later frame, so the listener is not
    // called from within Show.
    auto fail = [&](VideoAdsShowError error, const std::string& message) {
        network.schedule_.After(0.0f, [placementId, error, message, guard = Guarded(listener)] {
            if (auto* l = guard.get()) {
                l->OnVideoAdsShowFailure(placementId, error, message);
            }
        });
    };
    // The first condition that matches decides the error. None of the failures clears the loaded
    // mark, so a ready placement can be shown later without another load.
    if (!network.initialized_) {
        fail(VideoAdsShowError::NOT_INITIALIZED, "The network is not initialised.");
    } else if (!isReady(placementId)) {
        fail(VideoAdsShowError::NOT_READY, "Placement " + placementId + " is not ready.");
    } else if (AdPlaceholder::showing() != nullptr) {
        fail(VideoAdsShowError::ALREADY_SHOWING, "Another advertisement is showing.");
    } else if (network.settings.showFails) {
        fail(VideoAdsShowError::VIDEO_PLAYER_ERROR, "The video could not be played.");
    } else {
        // Used up before the listener hears of the start, so a second Show of the same placement
        // from that callback gets NOT_READY.
        network.loaded_[placementId] = false;
        Guarded guard(listener);
        // Unlike the failures, the start is reported directly, before Show returns.
        if (auto* l = guard.get()) {
            l->OnVideoAdsShowStart(placementId);
        }
        // The callback has its own copy of the guard, so a listener destroyed while the ad is open
        // is not called. A true `watched` is reported as COMPLETED, false as SKIPPED.
        AdPlaceholder::Open(kNetworkName, "Advertisement " + placementId, network.settings.adSeconds,
                            [placementId, guard](bool watched) {
                                if (auto* l = guard.get()) {
                                    l->OnVideoAdsShowComplete(placementId, watched
                                                                               ? VideoAdsShowCompletionState::COMPLETED
                                                                               : VideoAdsShowCompletionState::SKIPPED);
                                }
                            });
    }
}

bool VideoAds::isReady(const std::string& placementId) {
    const auto& loaded = Current().loaded_;
    // Looks the id up without inserting it, so asking about a placement that was never loaded
    // gives false and adds no entry.
    auto it = loaded.find(placementId);
    return it != loaded.end() && it->second;
}

AdNetworkSettings& VideoAds::Settings() {
    return Current().settings;
}

const std::string& VideoAds::gameId() {
    return Current().gameId_;
}

bool VideoAds::testMode() {
    return Current().testMode_;
}

// Drives every scheduled answer; without this call initialisation and loads would never finish.
void VideoAds::OnFrameBegin() {
    schedule_.RunDue();
}

} // namespace engine
