/*
 * Defines the class-wide bullet and target references, both empty at first.
 */
#include "player/bulletRotation.h"

engine::Ref<bulletRotation> bulletRotation::insctance;
engine::Ref<engine::Transform> bulletRotation::SniperTarget;
