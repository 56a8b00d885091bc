/*
 * Holds the table of creature designs and turns each row into a prefab builder. Registration names
 * the physics layers, then hands the prefab registry one callback per design. When a callback
 * runs, it assembles a root with controller, rigid body, behaviour and sound, then a model child
 * with the animation clips and the body made by CreatureBody, and finally the jaws of a species
 * that bites. The same design measures feed the capsule, the body, the path ray and the bite
 * volume, so changing one number reshapes them together.
 */
#include "content/prefabs/CreaturePrefabs.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "content/prefabs/CreatureBody.h"
#include "content/prefabs/CreatureDesign.h"
#include "content/prefabs/CreatureLayers.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "framework/SO_Animal.h"
#include "player/MecanimControl.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace hunt::content::prefabs {
namespace {

using engine::PrimitiveType;
using engine::Resources;
using engine::Vector3;
using KorvelScripts::AICharacter;
using Behaviours = AICharacter::EnmBehaviours;

// This path must match the pivot names CreatureBody creates. If one of them is renamed there, the
// antlers, horns, ears and beaks listed below vanish without an error, because extras with an
// unknown pivot are skipped.
constexpr const char* kHeadPivot = "Body/NeckBase/NeckPivot/HeadBase";

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. Designated initialisers must follow the field order of CreatureDesign, and fields
// left out keep their defaults: the Goat sets no ranges and so detects at 10 and is alerted at 12.
// Extras are placed in their pivot's space. "Body" starts at the ground, so the tall Stegosaurus
// plates, centred at 4.2 and 1.0 high, start at 3.7, just inside a torso that ends near 3.8.
const std::vector<CreatureDesign>& Designs() {
    static const std::vector<CreatureDesign> designs = {
        {.prefab = "Deer",
         .animal = "Animal_Deer",
         .plan = BodyPlan::Quadruped,
         .tag = "Animal",
         .length = 1.4f,
         .thickness = 0.5f,
         .width = 0.4f,
         .legLength = 0.8f,
         .neckLength = 0.5f,
         .neckTilt = -45.0f,
         .headSize = 0.3f,
         .tailLength = 0.15f,
         .bodyMaterial = "Mat_Creature_DeerFur",
         .headMaterial = "Mat_Creature_DeerFur",
         .limbMaterial = "Mat_Creature_Hoof",
         .walkSpeed = 1.2f,
         .runSpeed = 6.0f,
         .detectRange = 25.0f,
         .alertRange = 35.0f,
         .deathSound = "Sfx_Grazer_Death",
         .extras = {{kHeadPivot,
                     PrimitiveType::Cylinder,
                     {-0.08f, 0.2f, 0.1f},
                     {0.03f, 0.15f, 0.03f},
                     {0, 0, 20},
                     "Mat_Creature_Antler"},
                    {kHeadPivot,
                     PrimitiveType::Cylinder,
                     {0.08f, 0.2f, 0.1f},
                     {0.03f, 0.15f, 0.03f},
                     {0, 0, -20},
                     "Mat_Creature_Antler"}}},
        {.prefab = "Gazelle",
         .animal = "Animal_Gazelle",
         .plan = BodyPlan::Quadruped,
         .tag = "Animal",
         .length = 1.1f,
         .thickness = 0.4f,
         .width = 0.3f,
         .legLength = 0.7f,
         .neckLength = 0.45f,
         .neckTilt = -45.0f,
         .headSize = 0.22f,
         .tailLength = 0.12f,
         .bodyMaterial = "Mat_Creature_GazelleFur",
         .headMaterial = "Mat_Creature_GazelleFur",
         .limbMaterial = "Mat_Creature_Hoof",
         .walkSpeed = 1.3f,
         .runSpeed = 8.0f,
         .detectRange = 30.0f,
         .alertRange = 40.0f,
         .deathSound = "Sfx_Grazer_Death",
         .extras = {{kHeadPivot,
                     PrimitiveType::Cylinder,
                     {-0.04f, 0.15f, 0.0f},
                     {0.02f, 0.14f, 0.02f},
                     {-25, 0, 0},
                     "Mat_Creature_Horn"},
                    {kHeadPivot,
                     PrimitiveType::Cylinder,
                     {0.04f, 0.15f, 0.0f},
                     {0.02f, 0.14f, 0.02f},
                     {-25, 0, 0},
                     "Mat_Creature_Horn"}}},
        {.prefab = "Ibex",
         .animal = "Animal_Ibex",
         .plan = BodyPlan::Quadruped,
         .tag = "Animal",
         .length = 1.3f,
         .thickness = 0.5f,
         .width = 0.4f,
         .legLength = 0.6f,
         .neckLength = 0.35f,
         .neckTilt = -35.0f,
         .headSize = 0.28f,
         .tailLength = 0.1f,
         .bodyMaterial = "Mat_Creature_IbexFur",
         .headMaterial = "Mat_Creature_IbexFur",
         .limbMaterial = "Mat_Creature_Hoof",
         .walkSpeed = 1.0f,
         .runSpeed = 5.0f,
         .detectRange = 30.0f,
         .alertRange = 40.0f,
         .deathSound = "Sfx_Grazer_Death",
         .extras = {{kHeadPivot,
                     PrimitiveType::Cylinder,
                     {-0.06f, 0.2f, -0.05f},
                     {0.05f, 0.22f, 0.05f},
                     {-45, 0, 0},
                     "Mat_Creature_Horn"},
                    {kHeadPivot,
                     PrimitiveType::Cylinder,
                     {0.06f, 0.2f, -0.05f},
                     {0.05f, 0.22f, 0.05f},
                     {-45, 0, 0},
                     "Mat_Creature_Horn"}}},
        {.prefab = "Goat",
         .animal = "Animal_Goat",
         .plan = BodyPlan::Quadruped,
         .tag = "Animal",
         .length = 1.0f,
         .thickness = 0.45f,
         .width = 0.35f,
         .legLength = 0.5f,
         .neckLength = 0.3f,
         .neckTilt = -35.0f,
         .headSize = 0.25f,
         .tailLength = 0.1f,
         .bodyMaterial = "Mat_Creature_GoatFur",
         .headMaterial = "Mat_Creature_GoatFur",
         .limbMaterial = "Mat_Creature_Hoof",
         .walkSpeed = 0.9f,
         .runSpeed = 4.0f,
         .deathSound = "Sfx_Grazer_Death",
         .extras = {{kHeadPivot,
                     PrimitiveType::Cylinder,
                     {-0.05f, 0.15f, -0.02f},
                     {0.03f, 0.1f, 0.03f},
                     {-35, 0, 0},
                     "Mat_Creature_Horn"},
                    {kHeadPivot,
                     PrimitiveType::Cylinder,
                     {0.05f, 0.15f, -0.02f},
                     {0.03f, 0.1f, 0.03f},
                     {-35, 0, 0},
                     "Mat_Creature_Horn"}}},
        {.prefab = "Rabbit",
         .animal = "Animal_Rabbit",
         .plan = BodyPlan::Quadruped,
         .tag = "Animal",
         .length = 0.4f,
         .thickness = 0.22f,
         .width = 0.2f,
         .legLength = 0.12f,
         .neckLength = 0.06f,
         .neckTilt = -30.0f,
         .headSize = 0.14f,
         .tailLength = 0.05f,
         .bodyMaterial = "Mat_Creature_RabbitFur",
         .headMaterial = "Mat_Creature_RabbitFur",
         .limbMaterial = "Mat_Creature_RabbitFur",
         .walkSpeed = 1.5f,
         .runSpeed = 7.0f,
         .detectRange = 15.0f,
         .alertRange = 20.0f,
         .deathSound = "Sfx_Grazer_Death",
         .extras = {{kHeadPivot,
                     PrimitiveType::Cube,
                     {-0.03f, 0.12f, -0.02f},
                     {0.03f, 0.12f, 0.015f},
                     {-10, 0, 0},
                     "Mat_Creature_RabbitFur"},
                    {kHeadPivot,
                     PrimitiveType::Cube,
                     {0.03f, 0.12f, -0.02f},
                     {0.03f, 0.12f, 0.015f},
                     {-10, 0, 0},
                     "Mat_Creature_RabbitFur"}}},
        {.prefab = "Bear",
         .animal = "Animal_Bear",
         .plan = BodyPlan::Quadruped,
         .tag = "Enemy",
         .length = 1.7f,
         .thickness = 0.8f,
         .width = 0.8f,
         .legLength = 0.6f,
         .neckLength = 0.3f,
         .neckTilt = -10.0f,
         .headSize = 0.45f,
         .tailLength = 0.1f,
         .bodyMaterial = "Mat_Creature_BearFur",
         .headMaterial = "Mat_Creature_BearFur",
         .limbMaterial = "Mat_Creature_Claw",
         .behaviour = Behaviours::Aggressive,
         .bites = true,
         .biteDamage = 40.0f,
         .walkSpeed = 1.0f,
         .runSpeed = 6.0f,
         .clipSpeed = 0.8f,
         .attackRange = 2.2f,
         .detectRange = 20.0f,
         .alertRange = 30.0f,
         .deathSound = "Sfx_Predator_Death",
         .attackSound = "Sfx_Predator_Attack",
         .extras = {{kHeadPivot,
                     PrimitiveType::Sphere,
                     {-0.16f, 0.2f, 0.1f},
                     {0.12f, 0.12f, 0.06f},
                     {},
                     "Mat_Creature_BearFur"},
                    {kHeadPivot,
                     PrimitiveType::Sphere,
                     {0.16f, 0.2f, 0.1f},
                     {0.12f, 0.12f, 0.06f},
                     {},
                     "Mat_Creature_BearFur"}}},
        {.prefab = "Lion",
         .animal = "Animal_Lion",
         .plan = BodyPlan::Quadruped,
         .tag = "Enemy",
         .length = 1.8f,
         .thickness = 0.6f,
         .width = 0.5f,
         .legLength = 0.6f,
         .neckLength = 0.35f,
         .neckTilt = -25.0f,
         .headSize = 0.4f,
         .tailLength = 0.8f,
         .bodyMaterial = "Mat_Creature_LionFur",
         .headMaterial = "Mat_Creature_LionFur",
         .limbMaterial = "Mat_Creature_LionFur",
         .behaviour = Behaviours::Aggressive,
         .bites = true,
         .biteDamage = 40.0f,
         .walkSpeed = 1.2f,
         .runSpeed = 9.0f,
         .attackRange = 2.2f,
         .detectRange = 25.0f,
         .alertRange = 35.0f,
         .deathSound = "Sfx_Predator_Death",
         .attackSound = "Sfx_Predator_Attack",
         .extras = {{kHeadPivot,
                     PrimitiveType::Sphere,
                     {0.0f, 0.0f, 0.05f},
                     {0.75f, 0.75f, 0.5f},
                     {},
                     "Mat_Creature_Mane"}}},
        {.prefab = "Wolf",
         .animal = "Animal_Wolf",
         .plan = BodyPlan::Quadruped,
         .tag = "Enemy",
         .length = 1.1f,
         .thickness = 0.4f,
         .width = 0.3f,
         .legLength = 0.55f,
         .neckLength = 0.3f,
         .neckTilt = -20.0f,
         .headSize = 0.28f,
         .tailLength = 0.45f,
         .bodyMaterial = "Mat_Creature_WolfFur",
         .headMaterial = "Mat_Creature_WolfFur",
         .limbMaterial = "Mat_Creature_WolfFur",
         .behaviour = Behaviours::Aggressive,
         .bites = true,
         .biteDamage = 25.0f,
         .walkSpeed = 1.2f,
         .runSpeed = 8.0f,
         .attackRange = 1.7f,
         .detectRange = 20.0f,
         .alertRange = 30.0f,
         .deathSound = "Sfx_Predator_Death",
         .attackSound = "Sfx_Predator_Attack",
         .extras = {{kHeadPivot,
                     PrimitiveType::Cone,
                     {-0.07f, 0.17f, 0.05f},
                     {0.06f, 0.08f, 0.04f},
                     {},
                     "Mat_Creature_WolfFur"},
                    {kHeadPivot,
                     PrimitiveType::Cone,
                     {0.07f, 0.17f, 0.05f},
                     {0.06f, 0.08f, 0.04f},
                     {},
                     "Mat_Creature_WolfFur"}}},
        {.prefab = "Crocodile",
         .animal = "Animal_Crocodile",
         .plan = BodyPlan::Quadruped,
         .tag = "Enemy",
         .length = 2.5f,
         .thickness = 0.4f,
         .width = 0.6f,
         .legLength = 0.25f,
         .neckLength = 0.3f,
         .neckTilt = 0.0f,
         .headSize = 0.8f,
         .tailLength = 2.0f,
         .bodyMaterial = "Mat_Creature_CrocScales",
         .headMaterial = "Mat_Creature_CrocScales",
         .limbMaterial = "Mat_Creature_CrocBelly",
         .behaviour = Behaviours::Aggressive,
         .bites = true,
         .biteDamage = 60.0f,
         .walkSpeed = 0.6f,
         .runSpeed = 3.0f,
         .clipSpeed = 0.7f,
         .attackRange = 3.0f,
         .detectRange = 12.0f,
         .alertRange = 18.0f,
         .deathSound = "Sfx_Predator_Death",
         .attackSound = "Sfx_Reptile_Attack"},
        {.prefab = "Duck",
         .animal = "Animal_Duck",
         .plan = BodyPlan::Bird,
         .tag = "Animal",
         .length = 0.4f,
         .thickness = 0.25f,
         .width = 0.25f,
         .legLength = 0.1f,
         .neckLength = 0.15f,
         .neckTilt = -60.0f,
         .headSize = 0.12f,
         .tailLength = 0.08f,
         .wingSpan = 0.3f,
         .bodyMaterial = "Mat_Creature_DuckFeathers",
         .headMaterial = "Mat_Creature_DuckHead",
         .limbMaterial = "Mat_Creature_Beak",
         .walkSpeed = 0.5f,
         .runSpeed = 3.0f,
         .detectRange = 15.0f,
         .alertRange = 20.0f,
         .deathSound = "Sfx_Bird_Death",
         .extras = {{kHeadPivot,
                     PrimitiveType::Cube,
                     {0.0f, -0.01f, 0.14f},
                     {0.06f, 0.02f, 0.08f},
                     {},
                     "Mat_Creature_Beak"}}},
        {.prefab = "Eagle",
         .animal = "Animal_Eagle",
         .plan = BodyPlan::Bird,
         .tag = "Animal",
         .length = 0.6f,
         .thickness = 0.3f,
         .width = 0.3f,
         .legLength = 0.15f,
         .neckLength = 0.12f,
         .neckTilt = -50.0f,
         .headSize = 0.14f,
         .tailLength = 0.25f,
         .wingSpan = 0.9f,
         .bodyMaterial = "Mat_Creature_EagleFeathers",
         .headMaterial = "Mat_Creature_White",
         .limbMaterial = "Mat_Creature_Beak",
         .walkSpeed = 0.5f,
         .runSpeed = 6.0f,
         .detectRange = 30.0f,
         .alertRange = 40.0f,
         .deathSound = "Sfx_Bird_Death",
         .extras = {{kHeadPivot,
                     PrimitiveType::Cone,
                     {0.0f, -0.01f, 0.16f},
                     {0.05f, 0.06f, 0.05f},
                     {90, 0, 0},
                     "Mat_Creature_Beak"}}},
        {.prefab = "Pheasant",
         .animal = "Animal_Pheasant",
         .plan = BodyPlan::Bird,
         .tag = "Animal",
         .length = 0.45f,
         .thickness = 0.25f,
         .width = 0.22f,
         .legLength = 0.2f,
         .neckLength = 0.15f,
         .neckTilt = -60.0f,
         .headSize = 0.1f,
         .tailLength = 0.5f,
         .wingSpan = 0.35f,
         .bodyMaterial = "Mat_Creature_PheasantFeathers",
         .headMaterial = "Mat_Creature_PheasantHead",
         .limbMaterial = "Mat_Creature_Beak",
         .walkSpeed = 0.8f,
         .runSpeed = 4.0f,
         .detectRange = 20.0f,
         .alertRange = 25.0f,
         .deathSound = "Sfx_Bird_Death",
         .extras = {{kHeadPivot,
                     PrimitiveType::Cube,
                     {0.0f, -0.01f, 0.11f},
                     {0.03f, 0.02f, 0.04f},
                     {},
                     "Mat_Creature_Beak"}}},
        {.prefab = "Raptor",
         .animal = "Animal_Raptor",
         .plan = BodyPlan::Biped,
         .tag = "Dinosaur",
         .length = 1.6f,
         .thickness = 0.5f,
         .width = 0.4f,
         .legLength = 0.9f,
         .neckLength = 0.5f,
         .neckTilt = -40.0f,
         .headSize = 0.45f,
         .tailLength = 1.6f,
         .bodyMaterial = "Mat_Creature_RaptorSkin",
         .headMaterial = "Mat_Creature_RaptorSkin",
         .limbMaterial = "Mat_Creature_Claw",
         .behaviour = Behaviours::Aggressive,
         .bites = true,
         .biteDamage = 35.0f,
         .walkSpeed = 1.5f,
         .runSpeed = 10.0f,
         .attackRange = 2.3f,
         .detectRange = 30.0f,
         .alertRange = 40.0f,
         .deathSound = "Sfx_Dino_Death",
         .attackSound = "Sfx_Dino_Attack"},
        {.prefab = "TRex",
         .animal = "Animal_TRex",
         .plan = BodyPlan::Biped,
         .tag = "Dinosaur",
         .length = 4.0f,
         .thickness = 1.8f,
         .width = 1.6f,
         .legLength = 2.8f,
         .neckLength = 1.0f,
         .neckTilt = -30.0f,
         .headSize = 1.5f,
         .tailLength = 5.0f,
         .bodyMaterial = "Mat_Creature_TRexSkin",
         .headMaterial = "Mat_Creature_TRexSkin",
         .limbMaterial = "Mat_Creature_Claw",
         .behaviour = Behaviours::Aggressive,
         .bites = true,
         .biteDamage = 100.0f,
         .walkSpeed = 2.0f,
         .runSpeed = 8.0f,
         .clipSpeed = 0.5f,
         .attackRange = 5.0f,
         .detectRange = 40.0f,
         .alertRange = 55.0f,
         .deathSound = "Sfx_Dino_Death",
         .attackSound = "Sfx_Dino_Attack"},
        {.prefab = "Stegosaurus",
         .animal = "Animal_Stegosaurus",
         .plan = BodyPlan::Quadruped,
         .tag = "Dinosaur",
         .length = 6.0f,
         .thickness = 2.0f,
         .width = 1.8f,
         .legLength = 1.8f,
         .neckLength = 1.0f,
         .neckTilt = 10.0f,
         .headSize = 0.7f,
         .tailLength = 4.0f,
         .bodyMaterial = "Mat_Creature_StegoSkin",
         .headMaterial = "Mat_Creature_StegoSkin",
         .limbMaterial = "Mat_Creature_Claw",
         .walkSpeed = 1.0f,
         .runSpeed = 3.0f,
         .clipSpeed = 0.5f,
         .detectRange = 25.0f,
         .alertRange = 35.0f,
         .deathSound = "Sfx_Dino_Death",
         .attackSound = "Sfx_Dino_Attack",
         .extras = {{"Body",
                     PrimitiveType::Cube,
                     {0.0f, 4.1f, -1.5f},
                     {0.15f, 0.8f, 0.7f},
                     {},
                     "Mat_Creature_Plates"},
                    {"Body",
                     PrimitiveType::Cube,
                     {0.0f, 4.2f, -0.5f},
                     {0.15f, 1.0f, 0.8f},
                     {},
                     "Mat_Creature_Plates"},
                    {"Body",
                     PrimitiveType::Cube,
                     {0.0f, 4.2f, 0.5f},
                     {0.15f, 1.0f, 0.8f},
                     {},
                     "Mat_Creature_Plates"},
                    {"Body",
                     PrimitiveType::Cube,
                     {0.0f, 4.1f, 1.5f},
                     {0.15f, 0.8f, 0.7f},
                     {},
                     "Mat_Creature_Plates"}}},
        {.prefab = "Triceratops",
         .animal = "Animal_Triceratops",
         .plan = BodyPlan::Quadruped,
         .tag = "Dinosaur",
         .length = 6.0f,
         .thickness = 2.2f,
         .width = 2.0f,
         .legLength = 1.6f,
         .neckLength = 0.6f,
         .neckTilt = -5.0f,
         .headSize = 1.6f,
         .tailLength = 2.5f,
         .bodyMaterial = "Mat_Creature_TriceratopsSkin",
         .headMaterial = "Mat_Creature_TriceratopsSkin",
         .limbMaterial = "Mat_Creature_Claw",
         .behaviour = Behaviours::Aggressive,
         .bites = true,
         .biteDamage = 60.0f,
         .walkSpeed = 1.0f,
         .runSpeed = 5.0f,
         .clipSpeed = 0.6f,
         .attackRange = 4.0f,
         .detectRange = 25.0f,
         .alertRange = 35.0f,
         .deathSound = "Sfx_Dino_Death",
         .attackSound = "Sfx_Dino_Attack",
         .extras = {{kHeadPivot,
                     PrimitiveType::Cube,
                     {0.0f, 0.6f, 0.1f},
                     {2.0f, 1.4f, 0.2f},
                     {-20, 0, 0},
                     "Mat_Creature_TriceratopsSkin"},
                    {kHeadPivot,
                     PrimitiveType::Cylinder,
                     {-0.35f, 0.5f, 1.2f},
                     {0.12f, 0.5f, 0.12f},
                     {70, 0, 0},
                     "Mat_Creature_Bone"},
                    {kHeadPivot,
                     PrimitiveType::Cylinder,
                     {0.35f, 0.5f, 1.2f},
                     {0.12f, 0.5f, 0.12f},
                     {70, 0, 0},
                     "Mat_Creature_Bone"}}},
    };
    return designs;
}

// Height of the head's middle above the ground at rest: legs, torso and what the neck raises it.
float HeadHeight(const CreatureDesign& d) {
    // A negative tilt raises the neck, hence the flipped sign. The Deer's neck of 0.5 at -45
    // degrees adds about 0.35, giving 0.8 + 0.5 + 0.35 = 1.65. The Stegosaurus lowers its neck
    // with a tilt of 10, and the clamp keeps that from reducing the height below legs plus torso.
    float rise = std::max(0.0f, d.neckLength * engine::Mathf::Sin(-d.neckTilt * engine::Mathf::Deg2Rad));
    return d.legLength + d.thickness + rise;
}

// The upright capsule around a body: as tall as the creature, as wide as its torso allows.
void FitController(const CreatureDesign& d, engine::CharacterController* controller) {
    float top = HeadHeight(d) + d.headSize * 0.5f;
    // The radius follows half the width or 0.3 of the length, whichever is larger, but stays
    // within half the height, since a capsule cannot be shorter than its diameter. The Deer gets
    // 0.42 under a top of about 1.8. The Crocodile would get 0.75, but its top is 1.05, so the
    // radius is cut to 0.525 and the capsule becomes a sphere.
    float radius = std::min(std::max(d.width * 0.5f, d.length * 0.3f), top * 0.5f);
    float height = std::max(top, 2.0f * radius);
    controller->SetRadius(radius);
    controller->SetHeight(height);
    // Raising the centre by half the height puts the capsule's lowest point at the root's origin,
    // the same ground level the body is built from.
    controller->SetCenter({0.0f, height * 0.5f, 0.0f});
    // Small animals get a lower step: the Rabbit's capsule is 0.44 high, so it climbs 0.11 instead
    // of 0.3.
    controller->SetStepOffset(std::min(0.3f, height * 0.25f));
}

// One clip record per state, Idle first so that the controller's default clip is the idle.
void AddStateClips(const CreatureDesign& d, MecanimControl* clips, AICharacter* creature) {
    using States = AICharacter::EnmStates;
    for (States state :
         {States::Idle, States::Walk, States::Run, States::Attack, States::Eat, States::Dead}) {
        auto record = std::make_shared<AnimationData>();
        // The state's name serves twice, as the record's name and as the end of the asset's name.
        // All species therefore share the same six clips, and a new state in the list above needs
        // a matching "Creature_" asset.
        record->clipName = std::string(AICharacter::StateName(state));
        record->clip = Resources::Load<engine::AnimationClip>("Creature_" + record->clipName);
        // The speed sits on the record, not on the shared clip, so the TRex can play at 0.5 while
        // the Deer plays the same clip at 1.
        record->speed = d.clipSpeed;
        // Death plays once, because a looping clip would make the body fall over again and again.
        record->wrapMode = state == States::Dead ? engine::WrapMode::Once : engine::WrapMode::Loop;
        if (state == States::Attack && d.bites) {
            // The jaws are open around the lunge of the Attack clip.
            engine::Ref<AICharacter> self(creature);
            record->UseAnimationEvents = true;
            // Exactly two events are filled in below by index, opening before closing. Moving
            // either time changes how long a bite can land.
            record->ClsAnimationEvents.resize(2);
            record->ClsAnimationEvents[0].Name = "OpenJaws";
            record->ClsAnimationEvents[0].EventTime = 0.35f;
            // The listeners run later, when the clip plays. That is why they can be set up here,
            // before AddJaws has given the creature its trigger.
            record->ClsAnimationEvents[0].CallEvent.AddListener([self] { self->FncEnableHitTrigger(true); });
            record->ClsAnimationEvents[1].Name = "CloseJaws";
            record->ClsAnimationEvents[1].EventTime = 0.65f;
            record->ClsAnimationEvents[1].CallEvent.AddListener([self] { self->FncEnableHitTrigger(false); });
        }
        // The move leaves record empty, so it has to be the last use in the loop.
        clips->animations.push_back(std::move(record));
    }
}

// The middle of a standing hunter, the lowest point a bite must reach.
constexpr float kHunterChestHeight = 1.0f;

// The jaws hang on the head pivot, so they follow the neck and head as the clips turn them. Sizes
// are multiples of the head size, which keeps the bite in proportion from the Wolf to the TRex.
void AddJaws(const CreatureDesign& d, engine::Transform* head, AICharacter* creature) {
    engine::GameObject* jaws = engine::GameObject::Create("Jaws", head);
    jaws->SetLayer(CreatureLayers::IgnoreRaycast);
    // The bite's reach: a generous volume in front of the muzzle, so that a strike lands on a hunter
    // standing at the attack range even while the creature looks up at him.
    // A head carried far above a man (the big dinosaurs) strikes down at him: its reach then stretches
    // down to a standing hunter's chest.
    float reachHeight = d.headSize * 1.6f;
    float reachMiddle = -d.headSize * 0.3f;
    // This is the lower edge of the bite above the ground, with the head at rest. For the Lion it
    // is about 1.35 - 0.12 - 0.32 = 0.91, already below a hunter's chest, so nothing is stretched.
    // For the TRex it is 5.1 - 0.45 - 1.2 = 3.45, far too high to touch him.
    float reachBottom = HeadHeight(d) + reachMiddle - reachHeight * 0.5f;
    if (reachBottom > kHunterChestHeight) {
        float stretch = reachBottom - kHunterChestHeight;
        // Growing the box by the stretch and lowering its middle by half of it keeps the top edge
        // in place and moves just the bottom. The TRex's stretch of 2.45 gives a height of 4.85
        // around -1.675, which reaches from 5.85 down to 1.0.
        reachHeight += stretch;
        reachMiddle -= stretch * 0.5f;
    }
    // With the depth set below, the box runs from 0.6 to 3 head sizes ahead of the pivot. The
    // Lion's bite thus ends about 2.3 in front of its root, just past its attack range of 2.2.
    // Check this sum when changing a neck, a head size or an attack range.
    jaws->transform()->SetLocalPosition({0.0f, reachMiddle, d.headSize * 1.8f});
    auto* trigger =
        jaws->AddComponent<engine::BoxCollider>(Vector3{d.headSize * 1.6f, reachHeight, d.headSize * 2.4f});
    // As a trigger the box reports overlaps without pushing anything, so the creature can walk
    // right up to its target.
    trigger->SetIsTrigger(true);
    auto* zone = jaws->AddComponent<KorvelScripts::BodyPart>();
    // Both the jaws and the hit zones are BodyPart components; this type is what marks the jaws as
    // dealing damage.
    zone->EnmTriggerType = KorvelScripts::BodyPart::EnmTriggerTypes::Attack;
    zone->attackDamage = d.biteDamage;
    // The creature needs this link to its own trigger. Species that do not bite keep the field's
    // default, because BuildCreature skips this function for them.
    creature->attackTrigger = trigger;
}

void SetUpCreature(const CreatureDesign& d, AICharacter* creature) {
    creature->soAnimalType = Resources::Load<KorvelScripts::SO_Animal>(d.animal);
    // If the animal asset cannot be loaded, both health values keep the component's defaults.
    // Otherwise they are set together, so a creature starts unhurt.
    if (creature->soAnimalType) {
        creature->maxHealth = creature->soAnimalType->TotalStartHealth;
        creature->currentHealth = creature->maxHealth;
    }
    creature->enmBehaviour = d.behaviour;
    creature->enmStationType = AICharacter::EnmStationTypes::Stationary;
    // Passive species get the player as their target too; how they respond to him is decided by
    // enmBehaviour, not by the tag.
    creature->TargetTag = d.behaviour == AICharacter::EnmBehaviours::None ? "" : "Player";
    // Eating a kill depends on having jaws, not on being aggressive, so the two settings can be
    // combined freely in the table.
    creature->enmActionAfterKillingEnemy = d.bites ? AICharacter::EnmActionsAfterKillingEnemy::EatEnemy
                                                   : AICharacter::EnmActionsAfterKillingEnemy::None;
    creature->walkSpeed = d.walkSpeed;
    creature->runSpeed = d.runSpeed;
    // Predators prowl and charge at a run.
    creature->runTowardsTargetPoint = d.behaviour == AICharacter::EnmBehaviours::Aggressive;
    // The strike uses the same number that AddJaws puts on the bite zone, so the two agree for a
    // biting species. Others carry the design's default of 10 unless their row sets it.
    creature->attackDamage = d.biteDamage;
    creature->attackRange = d.attackRange;
    creature->detectRange = d.detectRange;
    creature->alertRange = d.alertRange;
    creature->delayDeathSfx = 0.2f;
    // Layer fields are bit masks, not layer numbers: layer 8 becomes 256 here, and layer 2 becomes
    // 4 for the path ray below.
    creature->groundLayer = 1 << CreatureLayers::Ground;
    // The path ray looks for other creatures' controllers ahead, from the middle of the torso.
    creature->blockedLayers = 1 << CreatureLayers::IgnoreRaycast;
    // The Deer's ray starts at 0.8 + 0.25 = 1.05. The start has to lie within the height of other
    // creatures' capsules for them to be noticed.
    creature->raycastOffsetPosition = {0.0f, d.legLength + d.thickness * 0.5f, 0.0f};
    // The ray begins at the middle of the torso, so half the length is used up inside the
    // creature's own body and 0.5 remains as the real look ahead. That makes 1.2 for the Deer and
    // 2.5 for the TRex.
    creature->collisionCheckDistance = d.length * 0.5f + 0.5f;
    // A blank name means no sound and loads nothing; the Deer, for instance, has no attack sound.
    // The names must not be null, as their first character is read directly.
    if (d.deathSound[0] != '\0') {
        creature->sounds.Death = Resources::Load<engine::AudioClip>(d.deathSound);
    }
    if (d.attackSound[0] != '\0') {
        creature->sounds.Attack = Resources::Load<engine::AudioClip>(d.attackSound);
    }
}

// The order matters. The behaviour component must exist before the clips, whose jaw events refer
// to it, and the body must be built before the jaws, which need its head pivot. The caller
// receives the finished root, with everything else attached to it or below it.
engine::GameObject* BuildCreature(const CreatureDesign& d) {
    engine::GameObject* root = engine::GameObject::Create(d.prefab);
    root->SetTag(d.tag);
    // This layer has to agree with blockedLayers in SetUpCreature. If the root moves to another
    // layer, creatures stop noticing each other's controllers on their path.
    root->SetLayer(CreatureLayers::IgnoreRaycast);
    FitController(d, root->AddComponent<engine::CharacterController>());
    // The hit zones ride on a kinematic body, so trigger volumes hear about them.
    root->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* creature = root->AddComponent<AICharacter>();
    auto* source = root->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    creature->myAudioSource = source;
    SetUpCreature(d, creature);

    // The animated parts live on a child, so the Dead clip can tip the body over while the root
    // and its upright capsule keep their pose. Clip paths such as "Body/TailPivot" start at this
    // object, which is why the animator sits here and not on the root.
    engine::GameObject* model = engine::GameObject::Create("Model", root->transform());
    model->AddComponent<engine::Animator>();
    auto* clips = model->AddComponent<MecanimControl>();
    creature->mecanimControl = clips;
    AddStateClips(d, clips, creature);

    // CreatureBody is a builder that can go out of scope at the end of this function; the objects
    // it created stay in the scene under the model. The tag picks the layer: 9 for the Deer, 10
    // for the Lion, 11 for the Raptor.
    CreatureBody body(d, model->transform(), CreatureLayers::ZoneLayerForTag(d.tag),
                      Resources::Load<engine::AudioClip>("Sfx_Creature_Hit"));
    if (d.bites) {
        AddJaws(d, body.head(), creature);
    }
    return root;
}

} // namespace

// Layers are named before the builders are handed over, so the names are in place by the time a
// creature is made.
void RegisterCreaturePrefabs() {
    CreatureLayers::NameLayers();
    for (const CreatureDesign& design : Designs()) {
        // The lambda captures the table row itself, not a copy. This works because Designs returns
        // a static vector that is not modified afterwards; with a temporary list the builder would
        // later read a destroyed design.
        engine::Prefabs::Register(design.prefab, [&design] { return BuildCreature(design); });
    }
}

// Names come in table order and are copied into strings of the caller's own. They are read
// straight from the table, so this also works before registration.
std::vector<std::string> CreaturePrefabNames() {
    std::vector<std::string> names;
    for (const CreatureDesign& design : Designs()) {
        names.emplace_back(design.prefab);
    }
    return names;
}

} // namespace hunt::content::prefabs
