#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {

// The weapon-trail effect package's component: the colours its trail fades through, first to last.
class WeaponTrail : public Behaviour {
public:
    std::vector<Color> colors;
};

} // namespace engine
