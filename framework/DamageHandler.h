#pragma once

#include "engine/core/Behaviour.h"

namespace KorvelScripts {

// A placeholder some scenes carry; it has no behaviour.
class DamageHandler : public engine::Behaviour {};

} // namespace KorvelScripts
