/*
 * Plays the sound at the hit point before the base reaction.
 */
#include "classic/Hit_Normal.h"

#include "engine/physics/RaycastHit.h"

void Hit_Normal::OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) {
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}
