/*
 * Reads the ad service's settings from an asset, field by field, and copies a local network's
 * simulated behaviour into the engine's settings for it.
 */
#include "content/scenes/AdServiceSettings.h"

#include "engine/assets/AssetReader.h"

namespace hunt::content::scenes {

// The quoted keys are independent of the member names, so renaming a member does not change the
// key that is asked for.
void AdNetworkBehaviour::Read(engine::AssetReader& in) {
    in.Field("initDelay", initDelay);
    in.Field("loadDelay", loadDelay);
    in.Field("fill", fill);
    in.Field("adSeconds", adSeconds);
}

// Overwrites these four values and no others, so whatever else the caller set in `settings` is
// kept.
void AdNetworkBehaviour::ApplyTo(engine::AdNetworkSettings& settings) const {
    settings.initDelay = initDelay;
    settings.loadDelay = loadDelay;
    settings.fill = fill;
    settings.adSeconds = adSeconds;
}

void AdServiceSettings::Read(engine::AssetReader& in) {
    in.Field("bannerIDR", bannerIDR);
    in.Field("rect_bannerID", rect_bannerID);
    in.Field("rewardedID", rewardedID);
    in.Field("interstitialID", interstitialID);
    in.Field("testBannerID", testBannerID);
    in.Field("testRewardedID", testRewardedID);
    in.Field("testInterstitialID", testInterstitialID);
    in.Field("enableTestMode", enableTestMode);
    in.Field("fallbackGameId", fallbackGameId);
    in.Field("fallbackTestMode", fallbackTestMode);
    in.Field("connectivityEndpoint", connectivityEndpoint);
    in.Field("consentTestDeviceIds", consentTestDeviceIds);
    in.Field("consentRegion", consentRegion);
    in.Field("primaryNetwork", primaryNetwork);
    in.Field("fallbackNetwork", fallbackNetwork);
}

} // namespace hunt::content::scenes
