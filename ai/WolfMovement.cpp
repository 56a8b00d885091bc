/*
 * Takes the scene-routed variant, sets the wild and wolf-attack flags and zeroes the run clip
 * speed.
 */
#include "ai/WolfMovement.h"

namespace {
AnimalMovement::Variant Design() {
    AnimalMovement::Variant v = AnimalMovement::SceneRouted();
    v.alwaysWild = true;
    v.wolfAttacks = true;
    v.runClipSpeed = 0.0f;
    return v;
}
} // namespace

WolfMovement::WolfMovement() : AnimalMovement(Design()) {}
