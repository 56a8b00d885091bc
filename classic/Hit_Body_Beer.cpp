/*
 * Logs first, then relies on HitBody for the whole reaction.
 */
#include "classic/Hit_Body_Beer.h"

#include "engine/core/Log.h"

void Hit_Body_Beer::OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) {
    engine::Log::Info("Hit Target");
    HitBody(hit, bullet);
}
