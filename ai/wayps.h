#pragma once

#include "engine/core/Behaviour.h"

// An empty marker on the older animals' waypoints.
class wayps : public engine::Behaviour {};
