/*
 * Checks the registered creature templates against the animal assets on disk and against the rules
 * the game relies on: tags, layers, clips, damage zones and jaws. Most tests instantiate a
 * template at the origin and inspect its components. The later ones also let frames pass, to cast
 * a ray at the heads and to watch the Attack and Dead clips act on the body. The templates are
 * expected to be registered before a test body starts, since no test here registers them.
 */
#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "content/prefabs/CreatureBody.h"
#include "content/prefabs/CreaturePrefabs.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/SO_Animal.h"
#include "player/MecanimControl.h"
#include "tests/framework/FrameworkFixture.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Vector3;
using hunt::content::prefabs::CreatureBody;

using CreaturePrefabsTest = hunt::test::FrameworkFixture;

// The animal types the level data hunts, by the asset files of content/assets/animals.
std::vector<std::string> AnimalAssets() {
    // Reads the folder at run time, so a new animal asset is tested without editing this file, and
    // fails until it has a template. The order of entries is unspecified, which does not matter as
    // each asset is checked by itself.
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(HUNT_CONTENT_DIR) + "/assets/animals")) {
        names.push_back(entry.path().stem().string());
    }
    return names;
}

GameObject* Place(const std::string& prefab) {
    return engine::Object::Instantiate(engine::Prefab(prefab), Vector3{}, engine::Quaternion::identity);
}

// Includes inactive zones and returns null when no zone's object has that name, so callers check
// the result or pass names that the template must have.
engine::Transform* ZoneNamed(GameObject* creature, const std::string& name) {
    for (BodyPart* zone : creature->GetComponentsInChildren<BodyPart>(true)) {
        if (zone->gameObject()->name() == name) {
            return zone->transform();
        }
    }
    return nullptr;
}

TEST_F(CreaturePrefabsTest, EveryAnimalOfTheLevelDataHasACompleteTemplate) {
    std::vector<std::string> prefabs = hunt::content::prefabs::CreaturePrefabNames();
    std::set<std::string> registered(prefabs.begin(), prefabs.end());
    const std::set<std::string> stateClips = {"Idle", "Walk", "Run", "Attack", "Eat", "Dead"};
    for (const std::string& asset : AnimalAssets()) {
        SCOPED_TRACE(asset);
        // Template names are asset names without the prefix: "Animal_Deer" becomes "Deer".
        std::string name = asset.substr(std::string("Animal_").size());
        // An assert and not an expect, because instantiating an unregistered template below would
        // leave nothing to inspect.
        ASSERT_TRUE(registered.count(name) == 1 && engine::Prefabs::Exists(name));
        GameObject* root = Place(name);
        auto* creature = root->GetComponent<AICharacter>();
        ASSERT_NE(creature, nullptr);
        ASSERT_NE(root->GetComponent<engine::CharacterController>(), nullptr);
        ASSERT_NE(root->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(root->GetComponent<engine::Rigidbody>()->isKinematic());
        EXPECT_TRUE(root->CompareTag("Animal") || root->CompareTag("Enemy") || root->CompareTag("Dinosaur"));
        // The root carries the character's own capsule. On this layer it stays out of default
        // raycasts, so shots can reach the damage zones inside it.
        EXPECT_EQ(root->layer(), engine::LayerMask::NameToLayer("Ignore Raycast"));
        ASSERT_TRUE(creature->soAnimalType);
        EXPECT_EQ(creature->soAnimalType->name(), asset);
        // Health is held both on the creature and in its animal type, and the two must agree.
        EXPECT_EQ(creature->maxHealth, creature->soAnimalType->TotalStartHealth);
        EXPECT_EQ(creature->enmStationType, AICharacter::EnmStationTypes::Stationary);

        auto* clips = root->GetComponentInChildren<MecanimControl>();
        ASSERT_NE(clips, nullptr);
        std::set<std::string> names;
        for (const MecanimControl::Record& record : clips->animations) {
            names.insert(record->clipName);
            EXPECT_TRUE(record->clip) << record->clipName;
            EXPECT_GT(record->length, 0.0f) << record->clipName;
        }
        // The sets must be equal, so an extra clip fails just as a missing one does. Clips are
        // collected by name, so a repeated name would not show here.
        EXPECT_EQ(names, stateClips);

        // Zones sit on the layer named after the root's tag. A deer tagged "Animal", for example,
        // has its zones on layer 9.
        int zoneLayer = engine::LayerMask::NameToLayer(root->tag());
        int damageZones = 0;
        for (BodyPart* zone : root->GetComponentsInChildren<BodyPart>(true)) {
            // The jaws are a BodyPart as well, but of the Attack type, and the flesh rules below
            // do not apply to them. They are checked at the end of the loop.
            if (zone->EnmTriggerType != BodyPart::EnmTriggerTypes::Damage) {
                continue;
            }
            ++damageZones;
            EXPECT_TRUE(zone->gameObject()->CompareTag("Flesh")) << zone->gameObject()->name();
            EXPECT_EQ(zone->gameObject()->layer(), zoneLayer) << zone->gameObject()->name();
            EXPECT_NE(zone->GetComponent<engine::Collider>(), nullptr);
            EXPECT_TRUE(zone->sfxHit);
        }
        EXPECT_GE(damageZones, 9);
        for (const char* part : {"Head", "Neck", "Chest", "Spine", "Tail"}) {
            EXPECT_NE(ZoneNamed(root, part), nullptr) << part;
        }
        // Grazers have no attack trigger and skip this block. For the others the collider must be
        // a trigger, carry the Attack zone and belong to an aggressive creature.
        if (creature->attackTrigger) {
            EXPECT_TRUE(creature->attackTrigger->isTrigger());
            BodyPart* jaws = creature->attackTrigger->GetComponent<BodyPart>();
            ASSERT_NE(jaws, nullptr);
            EXPECT_EQ(jaws->EnmTriggerType, BodyPart::EnmTriggerTypes::Attack);
            EXPECT_EQ(creature->enmBehaviour, AICharacter::EnmBehaviours::Aggressive);
        }
    }
}

TEST_F(CreaturePrefabsTest, PredatorsBiteAndGrazersDoNot) {
    for (const char* predator : {"Bear", "Lion", "Wolf", "Crocodile", "Raptor", "TRex"}) {
        GameObject* root = Place(predator);
        // The attack trigger is what makes a creature able to bite, so its presence must go
        // together with the Enemy or Dinosaur tag, and its absence with Animal.
        EXPECT_TRUE(root->GetComponent<AICharacter>()->attackTrigger) << predator;
        EXPECT_TRUE(root->CompareTag("Enemy") || root->CompareTag("Dinosaur")) << predator;
    }
    for (const char* grazer : {"Deer", "Gazelle", "Ibex", "Goat", "Rabbit", "Duck"}) {
        GameObject* root = Place(grazer);
        EXPECT_FALSE(root->GetComponent<AICharacter>()->attackTrigger) << grazer;
        EXPECT_TRUE(root->CompareTag("Animal")) << grazer;
    }
}

// The numbers matter as well as the names: the test field puts its ground on layer 8 by number, so
// renumbering the layers would break it.
TEST_F(CreaturePrefabsTest, RegistrationNamesTheCreatureLayers) {
    EXPECT_EQ(engine::LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Animal"), 9);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Enemy"), 10);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Dinosaur"), 11);
}

// The side prefix is part of the tested names. Limb parts near the trunk, such as arm and thigh,
// take 0.75 of the damage, while hand, calf and tail take 0.5.
TEST_F(CreaturePrefabsTest, ZoneMultipliersFollowTheBodyPartInTheName) {
    const struct {
        const char* name;
        float multiplier;
    } cases[] = {
        {"Head", 3.0f},   {"Neck", 2.0f},   {"Chest", 2.0f},   {"Spine", 1.5f},
        {"Belly", 1.0f},  {"L_Arm", 0.75f}, {"R_Hand", 0.5f},  {"L_Thigh", 0.75f},
        {"R_Calf", 0.5f}, {"Tail", 0.5f},   {"L_Wing", 0.75f}, {"Horn", 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CreatureBody::MultiplierFor(c.name), c.multiplier) << c.name;
    }
    // The table only tests the lookup; this confirms that the multiplier also reaches the zone of
    // a spawned creature.
    GameObject* deer = Place("Deer");
    EXPECT_FLOAT_EQ(ZoneNamed(deer, "Head")->GetComponent<BodyPart>()->damageMultiplier, 3.0f);
}

// A shot from in front of the head, on the layers a gun casts on by default, meets the head zone first:
// neither the creature's capsule nor its jaws stand in the way.
TEST_F(CreaturePrefabsTest, AShotAtTheHeadHitsTheHeadZone) {
    std::vector<std::string> prefabs = hunt::content::prefabs::CreaturePrefabNames();
    // Creatures stand 20 m apart along x while the rays run along z, so a ray meets only the
    // creature it is aimed at.
    float x = 0.0f;
    for (const std::string& name : prefabs) {
        GameObject* root = Place(name);
        root->transform()->SetPosition(Vector3{x, 0.0f, 0.0f});
        x += 20.0f;
    }
    Frames(2);
    // Brings the colliders up to date with the transforms, so the ray is tested against the
    // current pose.
    engine::Physics::SyncTransforms();
    for (AICharacter* creature : engine::FindObjectsOfType<AICharacter>()) {
        SCOPED_TRACE(creature->name());
        engine::Transform* head = ZoneNamed(creature->gameObject(), "Head");
        ASSERT_NE(head, nullptr);
        Vector3 target = head->position();
        // Starts 8 m in front of the head and looks back along z. The 20 m range goes well past
        // the head, so a miss cannot be blamed on a ray that is too short.
        Vector3 from = target + Vector3{0.0f, 0.0f, 8.0f};
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(from, Vector3{0.0f, 0.0f, -1.0f}, hit, 20.0f));
        EXPECT_EQ(hit.collider->gameObject()->name(), "Head");
    }
}

// The Attack clip's events open the jaws around the lunge and close them again.
TEST_F(CreaturePrefabsTest, AttackClipOpensAndClosesTheJaws) {
    auto* wolf = Place("Wolf")->GetComponent<AICharacter>();
    Seconds(0.2f); // standing idle by now
    ASSERT_FALSE(wolf->attackTrigger->enabled());
    // The jaws are sampled about 0.2, 0.5 and 0.8 s after this change of state: shut, open, shut.
    // Changing the clip's length or the timing of its events means moving these samples too.
    wolf->ChangeStateTo(AICharacter::EnmStates::Attack);
    Seconds(0.2f);
    EXPECT_FALSE(wolf->attackTrigger->enabled());
    Seconds(0.3f);
    EXPECT_TRUE(wolf->attackTrigger->enabled());
    Seconds(0.3f);
    EXPECT_FALSE(wolf->attackTrigger->enabled());
}

TEST_F(CreaturePrefabsTest, DeadClipLaysTheBodyOnItsSide) {
    GameObject* deer = Place("Deer");
    Frames(1);
    // The damage is meant to exceed any deer's health, so a single hit is enough to start the Dead
    // clip.
    deer->GetComponent<AICharacter>()->FncApplyDamage(1000.0f, nullptr);
    Seconds(1.5f);
    // The clip turns the Body node under the model and not the root, so the fall is read there, as
    // a roll of about 85 degrees.
    engine::Transform* body = deer->transform()->Find("Model/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->localEulerAngles().z, 85.0f, 1.0f);
}

} // namespace
