/*
 * Tests the small helper components of the player one by one, each on a bare object instead of a
 * full rig. Collisions, trigger contacts and hand-pose passes are delivered by calling the
 * handlers directly, so no physics or animation has to be staged. Frames are run only where a
 * component works per frame or after a delay.
 */
#include "tests/support/EngineFixture.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"
#include "player/ImpactAudio.h"
#include "player/WeaponEnableAndIKAccordingToTheWeaponSelected.h"
#include "player/camerarotate.h"
#include "player/triggerdamage.h"
#include "player/weaponselector.h"

#include <gtest/gtest.h>

#include <vector>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::Vector3;

class RigHelpersTest : public EngineFixture {
protected:
    // The samples are equal and non-zero, so the clip has content to play. The clip is stored
    // under its name in the resources, and the caller gets a plain pointer.
    static engine::AudioClip* Clip(const std::string& name) {
        return engine::Resources::Add(
            name, engine::AudioClip::Create(name, std::vector<float>(800, 0.1f), 1, 8000));
    }
};

// Takes the "Damage" message that the volume sends.
class DamageTaker : public engine::Behaviour {
public:
    // The handler is bound to its name here because the message is sent by string; without this
    // the volume's damage would not arrive.
    DamageTaker() { RegisterMessage("Damage", &DamageTaker::Damage); }
    void Damage(float d) { taken += d; }
    float taken = 0.0f;
};

TEST_F(RigHelpersTest, ClampAngleWrapsOnceAndThenClamps) {
    struct Case {
        float angle, min, max, want;
    };
    // -400 wraps to -40 and 400 to 40 before the limits apply; clamping first would turn -400 into
    // -70. 100 needs no wrap and is cut to 70, and -80 is cut to -70.
    const Case cases[] = {
        {30.0f, -70.0f, 70.0f, 30.0f},    {100.0f, -70.0f, 70.0f, 70.0f},  {-400.0f, -70.0f, 70.0f, -40.0f},
        {400.0f, -360.0f, 360.0f, 40.0f}, {-80.0f, -70.0f, 70.0f, -70.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(camerarotate::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
    }
}

TEST_F(RigHelpersTest, TheVerticalLookClampsItsPitchAndPullingDownUsesUpTheKick) {
    auto* look = GameObject::Create("Look")->AddComponent<camerarotate>();
    look->rotationY = 100.0f;
    Frames(1);
    EXPECT_NEAR(look->rotationY, 70.0f, 0.02f);

    look->rotationY = 0.0f;
    look->offsetY = 1.0f;
    look->maxKickback = 5.0f;
    // With no reset the kick does not fade by itself, so the total grows by exactly 1 per frame to
    // 3. The maximum of 5 stays out of reach and cannot hide a wrong sum.
    look->resetSpeed = 0.0f;
    Frames(3);
    EXPECT_FLOAT_EQ(look->totalOffsetY, 3.0f);
    engine::Input::SimulateAxis("Mouse Y", -0.25f);
    Frames(1);
    // The pull of -0.25 x 6 takes 1.5 of the kick, while the kick adds its 1 again.
    EXPECT_FLOAT_EQ(look->totalOffsetY, 3.0f + 1.0f - 1.5f);
    engine::Input::ClearSimulatedAxis("Mouse Y");
}

TEST_F(RigHelpersTest, TheSelectorAddsEachReserveToTheSelectedWeapon) {
    GameObject* rig = GameObject::Create("Rig");
    // The rig stays inactive while the weapons are added, so the selector wakes up with its list
    // complete.
    rig->SetActive(false);
    auto* selector = rig->AddComponent<weaponselector>();
    for (const char* name : {"First", "Second"}) {
        selector->Weapons.emplace_back(GameObject::Create(name, rig->transform())->transform());
    }
    rig->SetActive(true);
    selector->InitCurrentWeaponAmmo(200);
    selector->InitCurrentWeaponAmmo(50);
    // Both reserves land in the first slot: 200 + 50 = 250. Replacing would leave 50, and moving
    // on to the next weapon would give 200 and 50.
    EXPECT_EQ(selector->WeaponsAmmo, (std::vector<int>{250, 0}));
    // The selected weapon comes up after a delay: both are still hidden at 0.3 s, and only the
    // first is active at 0.6 s.
    Seconds(0.3f);
    EXPECT_FALSE(selector->Weapons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(selector->Weapons[1]->gameObject()->activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(selector->Weapons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(selector->Weapons[1]->gameObject()->activeSelf());
}

TEST_F(RigHelpersTest, ImpactSoundsNeverRepeatAndSlowContactsAreSilent) {
    GameObject* box = GameObject::Create("Box");
    auto* source = box->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* impacts = box->AddComponent<ImpactAudio>();
    for (const char* name : {"A", "B", "C"}) {
        impacts->impactSounds.emplace_back(Clip(name));
    }
    // An impact at speed 1.5 makes no sound, while the ones at 3 below do, so the limit lies
    // between them.
    impacts->OnCollisionEnter(engine::Collision(nullptr, nullptr, {}, Vector3(1.5f, 0.0f, 0.0f)));
    EXPECT_FALSE(source->isPlaying());
    const engine::AudioClip* last = nullptr;
    // With three clips, a uniform pick that allowed repeats would get through 30 rounds unnoticed
    // only about eight times in a million.
    for (int i = 0; i < 30; ++i) {
        // Stopped first, so that a playing source afterwards proves that this impact started it.
        source->Stop();
        impacts->OnCollisionEnter(engine::Collision(nullptr, nullptr, {}, Vector3(0.0f, -3.0f, 0.0f)));
        ASSERT_TRUE(source->isPlaying());
        EXPECT_NE(source->clip.get(), last);
        last = source->clip.get();
    }
}

TEST_F(RigHelpersTest, ADamageVolumeHurtsPerSecondOnlyWhileSwitchedOn) {
    GameObject* volume = GameObject::Create("Fire");
    auto* hurt = volume->AddComponent<triggerdamage>();
    hurt->myAudioSource = volume->AddComponent<engine::AudioSource>();
    hurt->impactsound = Clip("Burn");
    GameObject* victim = GameObject::Create("Victim");
    auto* taker = victim->AddComponent<DamageTaker>();
    auto* collider = victim->AddComponent<engine::BoxCollider>();
    // A frame has to pass first so that deltaTime holds a real step for the comparison below.
    Frames(1);
    hurt->OnTriggerStay(collider);
    EXPECT_FLOAT_EQ(taker->taken, 0.0f);
    hurt->setOn = true;
    hurt->OnTriggerStay(collider);
    // One contact call deals 5 times the frame time, about 0.083 at 60 frames per second, which
    // adds up to 5 per second of contact.
    EXPECT_FLOAT_EQ(taker->taken, 5.0f * engine::Time::deltaTime());
    EXPECT_TRUE(hurt->myAudioSource->isPlaying());
    EXPECT_TRUE(hurt->myAudioSource->loop);
    hurt->OnTriggerExit(collider);
    EXPECT_FALSE(hurt->myAudioSource->isPlaying());
}

TEST_F(RigHelpersTest, HandPosesPinOnlyTheHandsThatHaveTargets) {
    GameObject* body = GameObject::Create("Body");
    auto* animator = body->AddComponent<engine::Animator>();
    auto* hands = body->AddComponent<WeaponEnableAndIKAccordingToTheWeaponSelected>();
    // Without targets the pass must leave the hand at weight 0, free to follow its animation.
    hands->OnAnimatorIK(0);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 0.0f);
    GameObject* grip = GameObject::Create("Grip");
    grip->transform()->SetPosition({0.2f, 1.1f, 0.4f});
    hands->leftHandIkTarget = grip->transform();
    // Both hands get the same grip, yet only the left one is expected at weight 1; the right stays
    // at 0 even with its target set.
    hands->rightHandIKTarget = grip->transform();
    hands->OnAnimatorIK(0);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_EQ(animator->GetIKPosition(engine::AvatarIKGoal::LeftHand), grip->transform()->position());
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 0.0f);
}

} // namespace
} // namespace hunt::test
