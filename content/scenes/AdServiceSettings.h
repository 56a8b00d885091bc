#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/sdk/AdNetworkSettings.h"

#include <string>
#include <vector>

namespace hunt::content::scenes {

// How one local ad network behaves in this build.
struct AdNetworkBehaviour {
    float initDelay = 0.1f;
    float loadDelay = 1.0f;
    bool fill = true;
    float adSeconds = 5.0f;

    void Read(engine::AssetReader& in);
    // Copies these values over the network's settings.
    void ApplyTo(engine::AdNetworkSettings& settings) const;
};

// The ad service's settings of the first scene: unit and placement ids, test mode, the
// connectivity-test address, the consent request's test devices, and how the local networks behave.
class AdServiceSettings : public engine::DataAsset {
public:
    std::string bannerIDR;
    std::string rect_bannerID;
    std::string rewardedID;
    std::string interstitialID;
    std::string testBannerID;
    std::string testRewardedID;
    std::string testInterstitialID;
    bool enableTestMode = false;
    std::string fallbackGameId;
    bool fallbackTestMode = false;
    std::string connectivityEndpoint;
    std::vector<std::string> consentTestDeviceIds;
    bool consentRegion = false;
    AdNetworkBehaviour primaryNetwork;
    AdNetworkBehaviour fallbackNetwork;

    void Read(engine::AssetReader& in) override;
};

} // namespace hunt::content::scenes
