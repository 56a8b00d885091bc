#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace KorvelScripts {

// Opens web links from button events.
class LinkScript : public engine::Behaviour {
public:
    // Opens `link` with the platform's link opener.
    void OpenLink(const std::string& link);
};

} // namespace KorvelScripts
