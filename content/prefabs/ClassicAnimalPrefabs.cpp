/*
 * Builds simple animals from primitive shapes, driven by one table of species. A row gives the
 * look, health and movement values; from it come a live animal, two dead bodies and, for cut
 * scenes, a bare model, all sharing BuildLook. Live and dead are joined by name: the health
 * component refers to "Classic_Dead_" plus the species and an index, the same names that
 * RegisterClassicAnimalPrefabs registers. A new row is registered by itself, but moves by the
 * general AnimalMovement unless BuildAnimal picks another mover.
 */
#include "content/prefabs/ClassicAnimalPrefabs.h"

#include "ai/AnimalMovement.h"
#include "ai/BearMovement.h"
#include "ai/DamageManager.h"
#include "ai/GazelleMovement.h"
#include "ai/LoinMovement.h"
#include "classic/DeerTriggered.h"
#include "classic/Hit_Body.h"
#include "engine/animation/Animation.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <string>
#include <vector>

namespace hunt::content::prefabs {
namespace {

using engine::GameObject;
using engine::Vector3;

// What tells the species apart: their look, their health and how they move.
struct ClassicDesign {
    // Serves as the key: it becomes part of the prefab names and is compared in BuildAnimal to
    // choose components, so a changed spelling must be changed there as well.
    const char* species;
    const char* furMaterial;
    Vector3 body;    // body box size
    float legHeight; // legs under the body
    float headSize;  // head sphere diameter
    int hp;
    bool wild; // attacks the player once alerted
    // The movement and attack values below reach the animal through AddMover. The "Prey" row holds
    // zeros because that species gets no mover.
    float moveSpeed;
    float runSpeed;
    float chaseDistance;
    float attackDistance;
    float playerDamage;
};

// The table is built once and lives until the program ends. DesignOf hands out pointers into it
// and the registered builders keep references to its rows, so it must never be resized or copied
// for them.
const std::vector<ClassicDesign>& Designs() {
    static const std::vector<ClassicDesign> designs{
        {"Deer",
         "Mat_Creature_DeerFur",
         {0.6f, 0.7f, 1.5f},
         0.8f,
         0.4f,
         100,
         false,
         1.2f,
         5.0f,
         12.0f,
         0.0f,
         0.0f},
        {"Ibex",
         "Mat_Creature_IbexFur",
         {0.5f, 0.6f, 1.2f},
         0.6f,
         0.35f,
         100,
         false,
         1.0f,
         5.0f,
         12.0f,
         0.0f,
         0.0f},
        {"Lion",
         "Mat_Creature_LionFur",
         {0.7f, 0.8f, 1.8f},
         0.7f,
         0.6f,
         150,
         true,
         1.0f,
         6.0f,
         14.0f,
         2.5f,
         0.05f},
        {"Bear",
         "Mat_Creature_BearFur",
         {1.0f, 1.0f, 1.9f},
         0.6f,
         0.6f,
         200,
         true,
         0.8f,
         5.0f,
         14.0f,
         2.5f,
         0.08f},
        {"Crocodile",
         "Mat_Creature_CrocScales",
         {0.7f, 0.4f, 2.8f},
         0.2f,
         0.4f,
         150,
         true,
         0.5f,
         3.0f,
         10.0f,
         2.5f,
         0.06f},
        {"Prey",
         "Mat_Creature_GazelleFur",
         {0.5f, 0.6f, 1.3f},
         0.8f,
         0.35f,
         100,
         false,
         0.0f,
         0.0f,
         0.0f,
         0.0f,
         0.0f},
    };
    return designs;
}

// Matches the exact spelling, case included; an unknown species gives null.
const ClassicDesign* DesignOf(const std::string& species) {
    for (const ClassicDesign& design : Designs()) {
        if (species == design.species) {
            return &design;
        }
    }
    return nullptr;
}

// When the material cannot be loaded, the shape keeps the one it was created with. `go` must have
// a MeshRenderer, as primitives do.
void Paint(GameObject* go, const char* material) {
    if (engine::Material* fur = engine::Resources::Load<engine::Material>(material)) {
        go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(fur);
    }
}

// `at` and `size` are local to the parent. Parts hang side by side under one root rather than
// under the body, so the body's stretched scale does not distort the head or legs.
GameObject* Part(engine::PrimitiveType type, const char* name, engine::Transform* parent, const Vector3& at,
                 const Vector3& size, const char* material) {
    GameObject* go = engine::CreatePrimitive(type, name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    Paint(go, material);
    return go;
}

// Body box on four legs with a head in front, the root at the feet.
void BuildLook(const ClassicDesign& d, engine::Transform* root) {
    // Half the body's height above the legs gives its centre. For the deer, 0.8 + 0.7 * 0.5 =
    // 1.15, so the box spans 0.8 to 1.5.
    float bodyY = d.legHeight + d.body.y * 0.5f;
    Part(engine::PrimitiveType::Cube, "Body", root, {0.0f, bodyY, 0.0f}, d.body, d.furMaterial);
    // The head's centre is level with the top of the body and a little ahead of its front face:
    // for the deer, y = 1.15 + 0.35 = 1.5 and z = 0.75 + 0.12 = 0.87.
    Part(engine::PrimitiveType::Sphere, "Head", root,
         {0.0f, bodyY + d.body.y * 0.5f, d.body.z * 0.5f + d.headSize * 0.3f}, Vector3::one * d.headSize,
         d.furMaterial);
    // Fractions below one half keep the legs' centres inside the body's outline: 0.21 and 0.57 for
    // the deer, whose half sizes are 0.3 and 0.75.
    float legX = d.body.x * 0.35f;
    float legZ = d.body.z * 0.38f;
    for (Vector3 leg : {Vector3{-legX, 0, -legZ}, Vector3{legX, 0, -legZ}, Vector3{-legX, 0, legZ},
                        Vector3{legX, 0, legZ}}) {
        // A cube is placed by its centre, so half the leg's height puts its lower end at the
        // root's level, y = 0.
        leg.y = d.legHeight * 0.5f;
        Part(engine::PrimitiveType::Cube, "Leg", root, leg, {0.15f, d.legHeight, 0.15f}, "Mat_Creature_Hoof");
    }
}

// The same look rolled a quarter turn about its length, to one side or the other by `onSide`. The
// turn sits on a child, which leaves the root upright for whoever places the body.
GameObject* BuildDeadBody(const ClassicDesign& d, bool onSide) {
    GameObject* root = GameObject::Create(std::string("Dead_") + d.species);
    GameObject* model = GameObject::Create("Model", root->transform());
    model->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, onSide ? 90.0f : -90.0f));
    // Once rolled, the body's width stands upright, so lifting by half of it rests the flank on
    // the ground: 0.3 for the deer, 0.5 for the bear.
    model->transform()->SetLocalPosition({0.0f, d.body.x * 0.5f, 0.0f});
    BuildLook(d, model->transform());
    return root;
}

// Adds the species' movement component and fills the settings the movers have in common. Values
// from `d` differ by species; the literals are the same for each. Mover must have all these
// fields. Returns the component so the caller can set what only that type has.
template <class Mover>
Mover* AddMover(GameObject* root, const ClassicDesign& d) {
    auto* mover = root->AddComponent<Mover>();
    mover->wild = d.wild;
    mover->moveSpeed = d.moveSpeed;
    mover->runSpeed = d.runSpeed;
    mover->chaseDistance = d.chaseDistance;
    mover->attackDistance = d.attackDistance;
    mover->attackTime = 1.5f;
    mover->playerDamage = d.playerDamage;
    mover->preyAttackDist = 3.0f;
    mover->minDist = 2.0f;
    mover->IdlePose = {"Idle", "Eat"};
    mover->attackAnimations = {"Bite", "Claw", "Swipe"};
    mover->preyAttackAnim = "Bite";
    return mover;
}

// Assembles look, capsule, animation, sound and health for each species, then branches: prey gets
// a trigger and returns early, the others get a hit body and a mover.
GameObject* BuildAnimal(const ClassicDesign& d) {
    GameObject* root = GameObject::Create(std::string("Classic_") + d.species);
    root->SetTag("Target");
    BuildLook(d, root->transform());
    float height = d.legHeight + d.body.y + d.headSize;
    auto* controller = root->AddComponent<engine::CharacterController>();
    // The 0.3 is a floor for narrow bodies; the deer's width of 0.6 gives a radius of 0.36.
    controller->SetRadius(std::max(d.body.x, 0.3f) * 0.6f);
    // The capsule is at least as tall as the body is long. The deer stands 0.8 + 0.7 + 0.4 = 1.9,
    // more than its length of 1.5, but the crocodile adds up to only 1.0 and takes its length,
    // 2.8.
    controller->SetHeight(std::max(height, d.body.z));
    // Half the height as centre puts the capsule's lower end at the root, where the feet are.
    controller->SetCenter({0.0f, controller->height() * 0.5f, 0.0f});
    root->AddComponent<engine::Animation>();
    root->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* health = root->AddComponent<DamageManager>();
    health->hp = d.hp;
    std::string species = d.species;
    // Index 0 lies on one side and index 1 on the other; both names must match the registration
    // below.
    health->deadbody = {engine::Prefab("Classic_Dead_" + species + "_0"),
                        engine::Prefab("Classic_Dead_" + species + "_1")};
    if (species == "Prey") {
        // Replaces the "Target" tag set above, and the two health settings below keep this animal
        // out of the kill count.
        root->SetTag("prey");
        health->isIncluded = "NotIncluded";
        health->increaseKillCount = false;
        auto* reach = GameObject::Create("Reach", root->transform())->AddComponent<engine::SphereCollider>();
        reach->SetRadius(2.0f);
        reach->SetCenter({0.0f, 1.0f, 0.0f});
        // A trigger reports overlaps without blocking movement. The sphere sits on its own child
        // so that it can carry the "preyBody" tag while the root keeps "prey".
        reach->SetIsTrigger(true);
        reach->gameObject()->SetTag("preyBody");
        reach->gameObject()->AddComponent<DeerTriggered>();
        // Leaving here means prey has neither a Hit_Body nor a mover.
        return root;
    }
    // Points at the health component added above, so that one must exist first.
    root->AddComponent<Hit_Body>()->damageManage = health;
    if (species == "Ibex") {
        auto* mover = AddMover<GazelleMovement>(root, d);
        // Only this mover is handed the animation component here, and it was added to the root
        // earlier.
        mover->animationComponent = root->GetComponent<engine::Animation>();
    } else if (species == "Lion") {
        AddMover<LoinMovement>(root, d);
    } else if (species == "Bear") {
        AddMover<BearMovement>(root, d);
    } else {
        // Deer and crocodile end up here, as would any species without a branch of its own.
        AddMover<AnimalMovement>(root, d);
    }
    return root;
}

} // namespace

void RegisterClassicAnimalPrefabs() {
    for (const ClassicDesign& design : Designs()) {
        // `design` names a row of the lasting table, not a loop copy, so the captured reference
        // stays good after the loop ends.
        engine::Prefabs::Register(std::string("Classic_") + design.species,
                                  [&design] { return BuildAnimal(design); });
        for (int i = 0; i < 2; ++i) {
            engine::Prefabs::Register("Classic_Dead_" + std::string(design.species) + "_" + std::to_string(i),
                                      [&design, i] { return BuildDeadBody(design, i == 0); });
        }
    }
}

// The look alone, with no collider setup, health or movement from BuildAnimal. An unknown species
// gives an empty object rather than null, so a caller cannot detect a misspelt name by testing the
// result.
GameObject* BuildClassicAnimalModel(const std::string& species) {
    GameObject* root = GameObject::Create("CutScene_" + species);
    if (const ClassicDesign* design = DesignOf(species)) {
        BuildLook(*design, root->transform());
    }
    return root;
}

} // namespace hunt::content::prefabs
