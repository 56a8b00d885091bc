#pragma once

#include "engine/core/Behaviour.h"

namespace KorvelScripts {

// Marks an area of the level for designers; it has no behaviour of its own.
class AIArea : public engine::Behaviour {};

} // namespace KorvelScripts
