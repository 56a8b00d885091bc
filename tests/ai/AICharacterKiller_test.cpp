/*
 * Teleports creatures into a trigger volume and checks what the contact costs them. The fixture
 * builds the volume before each test body runs. A test then spawns its creatures away from it,
 * lets two frames pass so they start, moves them in and looks at them three frames later.
 */
#include "ai/AICharacter.h"
#include "ai/AICharacterKiller.h"
#include "ai/BodyPart.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Vector3;

// A kill volume far from the origin, where creatures are teleported into it.
class AICharacterKillerTest : public hunt::test::FrameworkFixture {
protected:
    AICharacterKillerTest() {
        GameObject* volume = GameObject::Create("Kill Volume");
        volume->transform()->SetPosition(kVolume);
        volume->AddComponent<engine::BoxCollider>(Vector3{10.0f, 10.0f, 10.0f})->SetIsTrigger(true);
        volume->AddComponent<AICharacterKiller>();
    }

    // A creature of `health` with one zone of multiplier 1, riding a kinematic body.
    static AICharacter* OneZoneCreature(float health) {
        GameObject* root = GameObject::Create("Dummy");
        // Kinematic, so gravity and contacts don't move the creature and only the test's own
        // SetPosition does.
        root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* creature = root->AddComponent<AICharacter>();
        creature->maxHealth = health;
        GameObject* zone = GameObject::Create("Chest", root->transform());
        zone->AddComponent<engine::BoxCollider>();
        zone->AddComponent<BodyPart>();
        return creature;
    }

    static constexpr Vector3 kVolume{100.0f, 0.0f, 0.0f};
};

TEST_F(AICharacterKillerTest, ZoneEnteringTheVolumeTakesAHundred) {
    AICharacter* full = OneZoneCreature(100.0f);
    AICharacter* tough = OneZoneCreature(150.0f);
    tough->transform()->SetPosition(Vector3{0.0f, 0.0f, 20.0f});
    // Starting fills the current health from maxHealth, so this must happen before the volume can
    // take any of it.
    Frames(2);
    full->transform()->SetPosition(kVolume);
    tough->transform()->SetPosition(kVolume);
    Frames(3);
    EXPECT_FALSE(full->IsAlive());
    EXPECT_TRUE(tough->IsAlive());
    // 150 - 100 = 50: the zone paid a single time, although it stayed inside the volume for three
    // frames.
    EXPECT_FLOAT_EQ(tough->currentHealth, 50.0f);
}

TEST_F(AICharacterKillerTest, CreatureTemplateWalkingInDies) {
    GameObject* bear =
        engine::Object::Instantiate(engine::Prefab("Bear"), Vector3{}, engine::Quaternion::identity);
    Frames(2);
    bear->transform()->SetPosition(kVolume);
    Frames(3);
    EXPECT_FALSE(bear->GetComponent<AICharacter>()->IsAlive());
}

} // namespace
