#pragma once

#include "engine/assets/DataAsset.h"

#include <string>

namespace KorvelScripts {

// A web link set by the designer, opened from button events.
class SO_URL : public engine::DataAsset {
public:
    // The address to open.
    std::string URL;

    // Opens `URL` with the platform's link opener.
    void OpenURL();

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts
