#pragma once

namespace hunt::content::scenes {

// Builds the services the first scene of the build list carries, each kept across scene loads: the
// ad manager (switched on by the connectivity probe) with the fallback network, the ad-break overlay
// and its "Timer" label; the connectivity probe; the consent component. Settings come from the
// "AdServiceSettings" data asset, which also sets how the local ad networks behave.
void BuildServiceObjects();
// Registers the class of the services' settings asset, so it loads by name like every asset.
void RegisterServiceAssetTypes();

} // namespace hunt::content::scenes
