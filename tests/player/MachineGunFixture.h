#pragma once

#include "tests/player/RigFixture.h"

#include "engine/math/Vector3.h"

#include <string>

class camerarotate;
class machinegun;
class raycastfire;
class weaponselector;

namespace engine {
class Camera;
}
namespace KorvelScripts {
class AICharacter;
class BodyPart;
} // namespace KorvelScripts

namespace hunt::test {

// The game's machine-gun rig in the first mission of the machine-gun set (four wolves), played, with
// its weapon shown.
class MachineGunFixture : public RigFixture {
protected:
    MachineGunFixture();
    ~MachineGunFixture() override;

    machinegun& Gun() const;
    raycastfire& Firer() const;
    camerarotate& Look() const;
    weaponselector& Selector() const;
    engine::Camera& View() const;

    // A wolf of the mission's target type facing the rig, standing still.
    KorvelScripts::AICharacter* SpawnWolf(const engine::Vector3& at);
    // Moves `creature` so that the centre of its zone `zone` lies on the view's centre ray, `distance` ahead.
    void PutOnCentreRay(KorvelScripts::AICharacter* creature, const std::string& zone, float distance) const;
    static KorvelScripts::BodyPart* Zone(const KorvelScripts::AICharacter* creature, const std::string& zone);
    // Holds "Fire1" for `frames` frames and lets go.
    void HoldFire(int frames);
    // Scene objects called `name` now.
    static int Count(const std::string& name);
};

} // namespace hunt::test
