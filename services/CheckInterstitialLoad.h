#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {

// The ad-may-load panel: bound to a control, it shows its canvas and the medium rectangle, shows an
// interstitial two seconds later and closes two seconds after that, once a level has been started
// and the primary interstitial is ready.
class CheckInterstitialLoad : public engine::Behaviour {
public:
    // Unused delay setting.
    float delayT = 4.0f;
    // The ad-may-load notice.
    engine::Ref<engine::GameObject> adMayLoad;

    // Opens the panel when a level was started before and an interstitial is ready.
    void ConditionalInterstitialLoad();

private:
    engine::Routine CloseAfterAd();
};

} // namespace KorvelScripts
