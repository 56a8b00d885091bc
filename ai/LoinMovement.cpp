/*
 * Starts from the base's scene-routed variant and changes only the wild flag.
 */
#include "ai/LoinMovement.h"

namespace {
AnimalMovement::Variant Design() {
    AnimalMovement::Variant v = AnimalMovement::SceneRouted();
    v.alwaysWild = true;
    return v;
}
} // namespace

LoinMovement::LoinMovement() : AnimalMovement(Design()) {}
