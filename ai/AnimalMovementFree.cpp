/*
 * Takes the scene-routed settings and changes one flag before the base constructor receives them.
 */
#include "ai/AnimalMovementFree.h"

namespace {
AnimalMovement::Variant Design() {
    AnimalMovement::Variant v = AnimalMovement::SceneRouted();
    v.neverThinks = true;
    return v;
}
} // namespace

AnimalMovementFree::AnimalMovementFree() : AnimalMovement(Design()) {}
