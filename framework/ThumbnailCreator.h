#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace KorvelScripts {

// The settings of the designers' icon capture; nothing at run time.
class ThumbnailCreator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> Entities;
    std::string TargetPath = "Icons";
};

} // namespace KorvelScripts
