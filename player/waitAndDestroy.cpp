/*
 * Schedules removal of its own object in Start, with waitTime as the delay.
 */
#include "player/waitAndDestroy.h"

#include "engine/core/GameObject.h"

void waitAndDestroy::Start() {
    Destroy(gameObject(), waitTime);
}
