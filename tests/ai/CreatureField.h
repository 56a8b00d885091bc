#pragma once

#include "tests/framework/FrameworkFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

class SelfDamage;

namespace KorvelScripts {
class AICharacter;
}

namespace hunt::test {

// A flat field of ground (100 m square, on the ground layer) with the game's creature templates and an
// audio manager: creatures placed here walk, wander and perceive as in a level.
class CreatureField : public FrameworkFixture {
protected:
    CreatureField();

    // A creature of template `prefab` standing at `at`, turned `yaw` degrees.
    static KorvelScripts::AICharacter* Spawn(const char* prefab, const engine::Vector3& at, float yaw = 0.0f);
    // A route object whose children are waypoints at `points`.
    static engine::Transform* Route(const std::string& name, const std::vector<engine::Vector3>& points);
    // A player at `at`: tagged "Player", with a character controller and full health.
    static SelfDamage* PlacePlayer(const engine::Vector3& at);
    // The ground-plane distance between two points.
    static float Flat(const engine::Vector3& a, const engine::Vector3& b);
};

} // namespace hunt::test
