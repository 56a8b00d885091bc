#pragma once

#include "engine/core/Subsystem.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/SdkSchedule.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct Anchor;
}

// Why initialisation failed.
enum class VideoAdsInitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
// Why a placement did not load.
enum class VideoAdsLoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
// Why a show did not happen.
enum class VideoAdsShowError { UNKNOWN, NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, INVALID_ARGUMENT, ALREADY_SHOWING };
// How a show ended.
enum class VideoAdsShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };

// The error's name as the network spells it ("NO_FILL").
std::string ToString(VideoAdsInitializationError error);
std::string ToString(VideoAdsLoadError error);
std::string ToString(VideoAdsShowError error);

// Told how initialisation ended.
class IVideoAdsInitializationListener {
public:
    virtual ~IVideoAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(VideoAdsInitializationError error, const std::string& message) = 0;
};

// Told how a placement's load ended.
class IVideoAdsLoadListener {
public:
    virtual ~IVideoAdsLoadListener() = default;
    virtual void OnVideoAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnVideoAdsFailedToLoad(const std::string& placementId, VideoAdsLoadError error,
                                        const std::string& message) = 0;
};

// Told how a show goes.
class IVideoAdsShowListener {
public:
    virtual ~IVideoAdsShowListener() = default;
    virtual void OnVideoAdsShowFailure(const std::string& placementId, VideoAdsShowError error,
                                       const std::string& message) = 0;
    virtual void OnVideoAdsShowStart(const std::string& placementId) = 0;
    virtual void OnVideoAdsShowClick(const std::string& placementId) = 0;
    virtual void OnVideoAdsShowComplete(const std::string& placementId, VideoAdsShowCompletionState state) = 0;
};

// The local stand-in of the second ad network: initialise once with a game id, load placements by
// id, show a loaded placement once (an AdPlaceholder). Listeners that are engine objects are never
// called after they are destroyed. Every answer arrives on the main thread in a later frame.
class VideoAds : public Subsystem {
public:
    // Starts initialisation (once per run; later calls are ignored while it runs or after it ended).
    static void Initialize(const std::string& gameId, bool testMode, IVideoAdsInitializationListener* listener);
    // Whether initialisation has completed.
    static bool isInitialized();
    // Loads `placementId` after the load delay.
    static void Load(const std::string& placementId, IVideoAdsLoadListener* listener);
    // Shows a loaded `placementId`; a placement is shown once per load.
    static void Show(const std::string& placementId, IVideoAdsShowListener* listener);
    // Whether `placementId` is loaded and not yet shown.
    static bool isReady(const std::string& placementId);
    // How loads and shows behave.
    static AdNetworkSettings& Settings();
    // The game id and test mode of the last initialisation.
    static const std::string& gameId();
    static bool testMode();

    void OnFrameBegin() override;

    AdNetworkSettings settings;

private:
    static VideoAds& Current();

    SdkSchedule schedule_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::map<std::string, bool> loaded_;
};

} // namespace engine
