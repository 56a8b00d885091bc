#pragma once

#include "engine/core/Behaviour.h"

// The machine-gun rig's weapon.
class machinegun : public engine::Behaviour {};
