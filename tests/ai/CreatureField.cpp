/*
 * Builds the flat test field and the things tests put on it: creatures from templates, waypoint
 * routes and a player. The constructor lays the ground and the audio manager first, so both exist
 * before a test spawns anything. The helpers are static and keep no record of what they create.
 */
#include "tests/ai/CreatureField.h"

#include "ai/AICharacter.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "framework/AudioManager.h"
#include "player/SelfDamage.h"

namespace hunt::test {

using engine::GameObject;
using engine::Vector3;

CreatureField::CreatureField() {
    GameObject* ground = GameObject::Create("Ground");
    // Layer 8 is the one the creature templates register as "Ground".
    ground->SetLayer(8);
    // The box is 1 m thick and centred half a metre down, which puts its top face at y = 0, the
    // height creatures and players are placed at.
    ground->AddComponent<engine::BoxCollider>(Vector3{100.0f, 1.0f, 100.0f}, Vector3{0.0f, -0.5f, 0.0f});
    GameObject* audio = GameObject::Create("Audio Manager");
    auto* manager = audio->AddComponent<KorvelScripts::AudioManager>();
    auto* other = GameObject::Create("Other", audio->transform())->AddComponent<engine::AudioSource>();
    other->playOnAwake = false;
    manager->asOtherSfx = other;
}

// Returns null when the template has no AICharacter on its root object.
KorvelScripts::AICharacter* CreatureField::Spawn(const char* prefab, const Vector3& at, float yaw) {
    GameObject* go =
        engine::Object::Instantiate(engine::Prefab(prefab), at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    return go->GetComponent<KorvelScripts::AICharacter>();
}

engine::Transform* CreatureField::Route(const std::string& name, const std::vector<Vector3>& points) {
    GameObject* route = GameObject::Create(name);
    // Children are added in the order of the points, so child order is route order. An empty list
    // gives a route without waypoints.
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject* point = GameObject::Create("Waypoint " + std::to_string(i), route->transform());
        point->transform()->SetPosition(points[i]);
    }
    return route->transform();
}

SelfDamage* CreatureField::PlacePlayer(const Vector3& at) {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition(at);
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->SetRadius(0.3f);
    controller->SetHeight(1.8f);
    // Half the height of 1.8, so the capsule's bottom is at the player's position and not below
    // the ground.
    controller->SetCenter({0.0f, 0.9f, 0.0f});
    return player->AddComponent<SelfDamage>();
}

// Height is dropped from both points: (0, 5, 0) and (3, 1, 4) are 5 apart.
float CreatureField::Flat(const Vector3& a, const Vector3& b) {
    return engine::Vector3::Distance(Vector3(a.x, 0.0f, a.z), Vector3(b.x, 0.0f, b.z));
}

} // namespace hunt::test
