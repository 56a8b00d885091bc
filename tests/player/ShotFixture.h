#pragma once

#include "tests/player/GunFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class AudioClip;
}

namespace KorvelScripts {
class AICharacter;
class BodyPart;
class GamePlayManager;
class SO_Animal;
class SO_PoolObject;
} // namespace KorvelScripts

class FPSInputController;
class TurnManager;

namespace hunt::test {

// A played level for the gun's shot: the gun rig of GunFixture (standing at the origin, its view
// looking along +Z) with an input mapper, a sound for the shot, the game's creature templates and the
// slow-motion bullet, ground-hit, flesh-hit and muzzle-flash pools, a level whose targets are deer,
// and an orchestrator holding one HUD panel that the bullet camera hides.
class ShotFixture : public GunFixture {
protected:
    ShotFixture();

    // A gun whose rays see every layer but "Ignore Raycast", firing `pellets` pellets of `damage`.
    Gun* MakeShotGun(int pellets = 1, int damage = 10);
    // The level hunts `total` deer, `killed` of which are down.
    void SetTargets(int total, int killed);
    // A creature from the game's templates, of the level's deer type, past the start of its acting.
    KorvelScripts::AICharacter* SpawnCreature(const std::string& kind, const engine::Vector3& at);
    // Puts `creature` at `to` and brings the physics world up to date.
    static void MoveCreature(KorvelScripts::AICharacter* creature, const engine::Vector3& to);
    // The creature's zone whose object is called `name`.
    static KorvelScripts::BodyPart* Zone(const KorvelScripts::AICharacter* creature, const std::string& name);
    // Moves `creature` so that the centre of its zone `zone` lies on the centre ray of the view,
    // `distance` from the view, and brings the physics world up to date.
    void PutOnCentreRay(KorvelScripts::AICharacter* creature, const std::string& zone, float distance);
    // Where the centre ray strikes now; false when it strikes nothing.
    bool CentreHit(engine::Vector3& point, std::string& struck) const;
    // Moves the gun (not the view) so that the point the centre ray strikes lies exactly `distance`
    // ahead of it along +Z; the gun sways back in the next frames, so call it right before shooting.
    void PlaceGunBehindHit(Gun& gun, float distance);
    // Runs frames until the shot can fire again (fire rate, cooldown and chambering done).
    void UntilReady(Gun& gun);
    // A pool of plain objects called `name` + "Effect"; nothing goes back while a test counts.
    static KorvelScripts::SO_PoolObject* MakePool(const std::string& name);
    // A 4 x 4 box tagged `tag`, `distance` ahead of the view on its centre ray.
    engine::GameObject* Wall(float distance, const char* tag);
    // Sounds playing now.
    static int Voices();
    // Copies of a pool in use.
    static int InUse(const KorvelScripts::SO_PoolObject* pool);

    KorvelScripts::SO_Animal* deer_ = nullptr;
    KorvelScripts::SO_PoolObject* groundHits_ = nullptr;
    KorvelScripts::SO_PoolObject* fleshHits_ = nullptr;
    KorvelScripts::SO_PoolObject* muzzles_ = nullptr;
    engine::AudioClip* shotSound_ = nullptr;
    engine::Ref<KorvelScripts::GamePlayManager> level_;
    engine::Ref<engine::GameObject> hudPanel_;
    // Set by MakeShotGun.
    engine::Ref<FPSInputController> input_;
};

} // namespace hunt::test
