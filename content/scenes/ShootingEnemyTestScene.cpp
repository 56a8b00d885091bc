#include "ai/Enemy.h"
#include "ai/EnemyOrg.h"
#include "ai/EnemySpawner.h"
#include "ai/enemyBullet.h"
#include "content/scenes/ToolTestScenes.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "player/SelfDamage.h"

#include <fmt/format.h>

namespace hunt::content::scenes::tools {
namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Designer values of the scene's shooters: shots come once a second and each takes a hundredth of
// the player's health.
constexpr float kShootTime = 1.0f;
constexpr float kPlayerDamage = 0.01f;
constexpr float kBulletRange = 60.0f;
constexpr float kBulletSpeed = 30.0f;

// A figure on a character controller: body, head, a rifle with its muzzle point and a flash.
GameObject* Figure(const char* name, const std::string& coat) {
    GameObject* root = GameObject::Create(name);
    auto* controller = root->AddComponent<engine::CharacterController>();
    controller->SetHeight(1.8f);
    controller->SetRadius(0.35f);
    auto part = [&](PrimitiveType type, const char* partName, const Vector3& at, const Vector3& scale,
                    const std::string& material) {
        GameObject* go = Shape(type, partName, Vector3::zero, scale, material, false);
        go->transform()->SetParent(root->transform(), false);
        go->transform()->SetLocalPosition(at);
        return go;
    };
    part(PrimitiveType::Capsule, "Body", {0.0f, -0.1f, 0.0f}, {0.6f, 0.75f, 0.5f}, coat);
    part(PrimitiveType::Sphere, "Head", {0.0f, 0.7f, 0.0f}, {0.35f, 0.35f, 0.35f}, "Mat_Creature_Cream");
    part(PrimitiveType::Cube, "Rifle", {0.12f, 0.0f, 0.5f}, {0.08f, 0.08f, 0.9f}, "Mat_Creature_Hoof");
    // The shot ray leaves straight ahead of the figure's centre, which faces the player's eye.
    GameObject* muzzle = GameObject::Create("Muzzle", root->transform());
    muzzle->transform()->SetLocalPosition({0.0f, 0.0f, 0.95f});
    return root;
}

Enemy* AddShooter(GameObject* figure) {
    auto* enemy = figure->AddComponent<Enemy>();
    engine::Transform* muzzle = figure->transform()->Find("Muzzle");
    enemy->muzzlePoint = muzzle;
    GameObject* flash = Shape(PrimitiveType::Sphere, "Flash", Vector3::zero, {0.2f, 0.2f, 0.2f},
                              "Mat_Vfx_MuzzleFlash", false);
    flash->transform()->SetParent(muzzle, false);
    enemy->muzzleFlash = flash->GetComponent<engine::MeshRenderer>();
    enemy->shootTime = kShootTime;
    enemy->playerDamage = kPlayerDamage;
    enemy->bulletRange = kBulletRange;
    return enemy;
}

// The spawner's template: a patrolling shooter that chases once the player is near.
GameObject* BuildSpawnedShooter() {
    GameObject* figure = Figure("ShootingEnemy", "Mat_Creature_CrocScales");
    Enemy* enemy = AddShooter(figure);
    enemy->MoveAndShoot = true;
    enemy->chaseDistance = 14.0f;
    enemy->shootDistance = 10.0f;
    return figure;
}

// A bullet that flies straight ahead.
GameObject* BuildBullet() {
    GameObject* go = Shape(PrimitiveType::Sphere, "EnemyBullet", Vector3::zero, {0.15f, 0.15f, 0.15f},
                           "Mat_Vfx_Brass", false);
    go->AddComponent<engine::SphereCollider>(0.5f);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    go->AddComponent<enemyBullet>();
    return go;
}

// Shows the player's health, the enemies' states and the spawner's count.
class EnemyReadout : public engine::Behaviour {
public:
    engine::Ref<SelfDamage> health;
    engine::Ref<EnemySpawner> spawner;
    engine::Ref<engine::Text> line;

    void Update() override {
        if (line && health && spawner) {
            line->SetText(fmt::format("Player health {:.2f}   spawned {} (living {})", health->health,
                                      spawner->spawnList.size(), spawner->ObjectsNumber));
        }
    }
};

} // namespace

void BuildShootingEnemyTest() {
    engine::Prefabs::Register("Test_ShootingEnemy", BuildSpawnedShooter);
    engine::Prefabs::Register("Test_EnemyBullet", BuildBullet);
    engine::Transform* canvas = BuildStage("Shooting enemy test");

    // The player: a standing hunter with its eye as first child, as the shooters expect.
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    player->AddComponent<engine::CharacterController>()->SetHeight(1.8f);
    GameObject* eye = GameObject::Create("Eye", player->transform());
    eye->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
    GameObject* hunter = Shape(PrimitiveType::Capsule, "Hunter", Vector3::zero, {0.6f, 0.9f, 0.6f},
                               "Mat_Creature_DeerFur", false);
    hunter->transform()->SetParent(player->transform(), false);
    auto* health = player->AddComponent<SelfDamage>();
    BuildCamera({2.5f, 3.2f, -6.0f}, {0.0f, 1.0f, 12.0f});

    // A sentry on a rock and a chaser further off, an older chaser that never shoots.
    GameObject* sentry = Figure("Sentry", "Mat_Creature_LionFur");
    sentry->transform()->SetPosition({-4.0f, 0.95f, 12.0f});
    AddShooter(sentry)->shootOnSightDist = 20.0f;
    GameObject* chaser = Figure("Chaser", "Mat_Creature_WolfFur");
    chaser->transform()->SetPosition({6.0f, 0.95f, 30.0f});
    Enemy* chasing = AddShooter(chaser);
    chasing->MoveAndShoot = true;
    chasing->chaseDistance = 40.0f;
    chasing->shootDistance = 10.0f;
    GameObject* older = Figure("OlderChaser", "Mat_Creature_BearFur");
    older->transform()->SetPosition({-10.0f, 0.95f, 26.0f});
    auto* org = older->AddComponent<EnemyOrg>();
    org->playerTarget = player;
    org->chaseDistance = 30.0f;
    org->shootDistance = 6.0f;

    // The spawner's zone around the player keeps up to ten shooters coming, one every three seconds.
    GameObject* zone = GameObject::Create("EnemySpawner");
    zone->transform()->SetPosition({0.0f, 5.0f, 35.0f});
    zone->transform()->SetLocalScale({45.0f, 1.0f, 20.0f});
    auto* spawner = zone->AddComponent<EnemySpawner>();
    // The template waits, switched on, under a holder that is off, so its copies come out live.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    spawner->Objectman = {engine::Prefabs::Spawn("Test_ShootingEnemy", templates->transform())};

    // Two stray bullets: one into a target board tagged "Finish", one into the open.
    GameObject* board = Shape(PrimitiveType::Cube, "Target Board", {8.0f, 1.5f, 8.0f}, {3.0f, 3.0f, 0.2f},
                              "Mat_Showcase_Stage");
    board->SetTag("Finish");
    for (auto [name, from, heading] :
         {std::tuple{"Bullet To Board", Vector3(8.0f, 1.5f, 2.0f), Vector3::forward},
          std::tuple{"Stray Bullet", Vector3(-2.0f, 2.5f, 2.0f), Vector3::forward}}) {
        GameObject* bullet = engine::Prefabs::Spawn("Test_EnemyBullet");
        bullet->SetName(name);
        bullet->transform()->SetPosition(from);
        bullet->GetComponent<engine::Rigidbody>()->SetVelocity(heading * kBulletSpeed);
    }

    auto* readout = GameObject::Create("Readout")->AddComponent<EnemyReadout>();
    readout->health = health;
    readout->spawner = spawner;
    readout->line = Readout(canvas, 0);
}

} // namespace hunt::content::scenes::tools
