/*
 * Follows damage from a hit zone to the creature that owns it, and on to the kill count, the end
 * of the level and the removal of the body. A zone scales the damage and passes it to its
 * AICharacter, whose death updates the shared level data in main_; jaws work the other way,
 * turning a touch into damage for a player or another creature. The fixture supplies numbered
 * creatures, of which 0, 1 and 2 are the three targets and 3 is a wolf that is not hunted. Sounds
 * are checked by comparing the number of voices before and after a hit, so older sounds must have
 * ended first.
 */
#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/SO_Animal.h"
#include "framework/SO_MainManager.h"
#include "levels/LevelFailPoint.h"
#include "player/MecanimControl.h"
#include "player/SelfDamage.h"
#include "tests/ai/CreatureLevelTest.h"

namespace {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Vector3;

using BodyPartTest = hunt::test::CreatureLevelTest;

TEST_F(BodyPartTest, HeadShotKillsAFullHealthCreatureAndCountsTheKillOnce) {
    AICharacter* deer = Creature(0);
    BodyPart* head = Zone(deer, "Head");
    ASSERT_FLOAT_EQ(head->damageMultiplier, 3.0f);
    ASSERT_FLOAT_EQ(deer->currentHealth, 100.0f);
    int voices = Voices();

    // 40 times the head's multiplier of 3 is 120, more than the full 100, and health stops at 0
    // instead of going to -20.
    head->FncApplyDamage(40.0f);
    EXPECT_FALSE(deer->IsAlive());
    EXPECT_FLOAT_EQ(deer->currentHealth, 0.0f);
    EXPECT_EQ(deer->enmState, AICharacter::EnmStates::Dead);
    EXPECT_EQ(deer->mecanimControl->GetCurrentClipName(), "Dead");
    EXPECT_EQ(Voices(), voices + 1) << "the hit sound";
    EXPECT_EQ(main_->TempData.TargetsKilled, 1);
    EXPECT_EQ(main_->TempData.TargetsRemaining, 2) << "the kill is reported";
    EXPECT_EQ(deer_->TargetCount, 1);
    Seconds(0.3f); // the death sound has played and the hit is over

    // Taken again because the voices of the first hit have ended. A second shot at the body still
    // sounds, but it must not count as another kill.
    voices = Voices();
    head->FncApplyDamage(40.0f);
    EXPECT_EQ(Voices(), voices + 1) << "only the hit sound";
    EXPECT_FLOAT_EQ(deer->currentHealth, 0.0f);
    EXPECT_EQ(main_->TempData.TargetsKilled, 1);
    EXPECT_EQ(main_->TempData.TargetsRemaining, 2);
    EXPECT_EQ(Fails(), 0);
}

TEST_F(BodyPartTest, ZoneMultipliesTheDamageItPassesOn) {
    const struct {
        const char* zone;
        float damage;
        float healthLeft;
    } cases[] = {
        {"Head", 10.0f, 70.0f},  {"Neck", 10.0f, 80.0f},  {"Chest", 10.0f, 80.0f},
        {"Spine", 10.0f, 85.0f}, {"Belly", 10.0f, 90.0f}, {"L_Calf", 10.0f, 95.0f},
    };
    // One deer serves every row, so its health is restored before each hit. A Spine hit of 10 at
    // multiplier 1.5 takes 15 and leaves 85; the L_Calf row halves the damage to 5 and leaves 95.
    AICharacter* deer = Creature(1);
    for (const auto& c : cases) {
        deer->currentHealth = 100.0f;
        Zone(deer, c.zone)->FncApplyDamage(c.damage);
        EXPECT_FLOAT_EQ(deer->currentHealth, c.healthLeft) << c.zone;
    }
    // Three pellets of 10 on a zone of multiplier 2.
    deer->currentHealth = 100.0f;
    // No frame runs between the pellets, so hits in the same frame have to add up: 3 times 20
    // leaves 40.
    for (int pellet = 0; pellet < 3; ++pellet) {
        Zone(deer, "Chest")->FncApplyDamage(10.0f);
    }
    EXPECT_FLOAT_EQ(deer->currentHealth, 40.0f);
}

TEST_F(BodyPartTest, CreatureOfATypeWithoutTargetsDiesUncounted) {
    AICharacter* wolf = Creature(3);
    ASSERT_EQ(wolf_->TargetCount, 0);
    // The creature still dies, but with a TargetCount of 0 for its type neither counter moves.
    Zone(wolf, "Head")->FncApplyDamage(1000.0f);
    EXPECT_FALSE(wolf->IsAlive());
    EXPECT_EQ(main_->TempData.TargetsKilled, 0);
    EXPECT_EQ(main_->TempData.TargetsRemaining, 3);
}

TEST_F(BodyPartTest, LastTargetKilledPassesTheLevel) {
    // All three targets die without a frame in between, and the clear event must still be sent
    // exactly once.
    for (std::size_t i : {0u, 1u, 2u}) {
        Zone(Creature(i), "Head")->FncApplyDamage(1000.0f);
    }
    EXPECT_EQ(main_->TempData.TargetsKilled, 3);
    EXPECT_EQ(main_->TempData.TargetsRemaining, 0);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Clear"), 1);
}

TEST_F(BodyPartTest, AttackAndAlertZonesIgnoreDamage) {
    AICharacter* deer = Creature(0);
    // The alert box is a child of the deer, so damage passed on by it would show in the deer's
    // health. It borrows the head's hit sound so that silence proves the hit was ignored and not
    // merely that no sound was set.
    GameObject* near = GameObject::Create("Near Miss", deer->transform());
    near->AddComponent<engine::BoxCollider>(Vector3{3.0f, 3.0f, 3.0f})->SetIsTrigger(true);
    auto* alert = near->AddComponent<BodyPart>();
    alert->EnmTriggerType = BodyPart::EnmTriggerTypes::Alert;
    alert->sfxHit = Zone(deer, "Head")->sfxHit;
    AICharacter* bear = Creature(2);
    BodyPart* jaws = bear->attackTrigger->GetComponent<BodyPart>();
    Frames(1);
    int voices = Voices();

    alert->FncApplyDamage(1000.0f);
    jaws->FncApplyDamage(1000.0f);
    EXPECT_FLOAT_EQ(deer->currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(bear->currentHealth, bear->maxHealth);
    EXPECT_EQ(Voices(), voices);
}

TEST_F(BodyPartTest, ProtectedCreatureFailsTheLevelThreeSecondsAfterItsDeath) {
    AICharacter* deer = Creature(0);
    // The flag splits the bookkeeping of a death: TargetsKilled goes up, while TargetsRemaining
    // stays at 3 and so cannot complete the level.
    deer->failLevelOnDeath = true;
    Zone(deer, "Head")->FncApplyDamage(40.0f);
    EXPECT_EQ(main_->TempData.TargetsKilled, 1) << "its type is hunted here";
    EXPECT_EQ(main_->TempData.TargetsRemaining, 3) << "no kill is reported";

    // The readings fall at 2.9, 2.98 and 3.02 seconds after the death, enclosing the three-second
    // delay closely. Another 3 seconds show that the fail does not repeat.
    Seconds(2.9f);
    EXPECT_EQ(Fails(), 0);
    Seconds(0.08f);
    EXPECT_EQ(Fails(), 0);
    EXPECT_TRUE(main_->TempData.IsLevelPlaying);
    Seconds(0.04f);
    EXPECT_EQ(Fails(), 1);
    EXPECT_FALSE(main_->TempData.IsLevelPlaying);
    Seconds(3.0f);
    EXPECT_EQ(Fails(), 1);
}

TEST_F(BodyPartTest, DeactivatingAProtectedCreatureCancelsItsFail) {
    AICharacter* deer = Creature(0);
    deer->failLevelOnDeath = true;
    Zone(deer, "Head")->FncApplyDamage(40.0f);
    Seconds(2.0f);
    // The creature goes inactive one second before the fail is due, and the test then waits until
    // 4 seconds after the death. The pending fail has to end with the creature's activity.
    deer->gameObject()->SetActive(false);
    Seconds(2.0f);
    EXPECT_EQ(Fails(), 0);
    EXPECT_TRUE(main_->TempData.IsLevelPlaying);
}

TEST_F(BodyPartTest, AfterDeathEveryColliderIsOffAndShotsPassThrough) {
    AICharacter* deer = Creature(0);
    engine::Transform* head = Zone(deer, "Head")->transform();
    // The ray starts 6 units in front of the head and runs 12, so it goes well past the head and
    // would meet other parts behind it.
    Vector3 from = head->position() + Vector3{0.0f, 0.0f, 6.0f};
    auto shoot = [&] {
        // Brings the physics scene up to date with the transforms, as no frame has to pass before
        // a ray is cast.
        engine::Physics::SyncTransforms();
        engine::RaycastHit hit;
        bool hitSomething = engine::Physics::Raycast(from, Vector3{0.0f, 0.0f, -1.0f}, hit, 12.0f,
                                                     engine::Physics::AllLayers);
        return hitSomething ? hit.collider->gameObject()->name() : std::string("nothing");
    };
    // Shows that the ray does hit while the deer lives; without this, "nothing" at the end could
    // just mean a bad aim.
    ASSERT_EQ(shoot(), "Head");

    Zone(deer, "Head")->FncApplyDamage(40.0f);
    // The argument includes inactive children, so a collider on a switched-off object is checked
    // as well. The colliders must be off right after the fatal hit, before another frame.
    for (engine::Collider* collider : deer->GetComponentsInChildren<engine::Collider>(true)) {
        EXPECT_FALSE(collider->enabled()) << collider->gameObject()->name();
    }
    EXPECT_EQ(shoot(), "nothing");
}

TEST_F(BodyPartTest, DeadBodyIsRemovedAfterItsDelay) {
    AICharacter* deer = Creature(0);
    deer->removeBodyAfter = 5.0f;
    // A Ref turns false once its object is destroyed, so it can be tested after the removal where
    // a plain pointer could not. The readings at 4.9 and 5.05 seconds enclose the delay of 5.
    engine::Ref<GameObject> body = deer->gameObject();
    Zone(deer, "Head")->FncApplyDamage(40.0f);
    Seconds(4.9f);
    EXPECT_TRUE(body);
    Seconds(0.15f);
    EXPECT_FALSE(body);

    // A body without a delay stays.
    engine::Ref<GameObject> other = Creature(1)->gameObject();
    Zone(Creature(1), "Head")->FncApplyDamage(40.0f);
    Seconds(10.0f);
    EXPECT_TRUE(other);
}

// The bear's jaws, opened with the player standing in them.
class JawsTest : public BodyPartTest {
protected:
    // The base set-up has to run first because it makes the creatures this one looks up.
    void SetUp() override {
        BodyPartTest::SetUp();
        bear_ai_ = Creature(2);
        jaws_ = bear_ai_->attackTrigger.get();
        ASSERT_NE(jaws_, nullptr);
    }

    AICharacter* bear_ai_ = nullptr;
    engine::Collider* jaws_ = nullptr;
};

TEST_F(JawsTest, OpenJawsTakeAFifthOfThePlayersHealthWhateverTheSingleHitRule) {
    for (bool singleHit : {false, true}) {
        SCOPED_TRACE(singleHit);
        main_->UseSinglePlayerHitToKill = singleHit;
        // The player stands in the jaws while they are still closed, so opening them must reach
        // someone already inside as well.
        SelfDamage* player = PlacePlayer(jaws_->transform()->position());
        Frames(2);
        ASSERT_FLOAT_EQ(player->health, 1.0f) << "closed jaws hurt nobody";
        bear_ai_->FncEnableHitTrigger(true);
        // Three frames of contact cost 0.2 once, not once per frame, with either setting of the
        // rule.
        Frames(3);
        EXPECT_FLOAT_EQ(player->health, 0.8f);
        bear_ai_->FncEnableHitTrigger(false);
        // Destroyed at once, not at the end of the frame, so the next case does not find two
        // players in the jaws.
        engine::Object::DestroyImmediate(player->gameObject());
    }
}

TEST_F(JawsTest, JawsHurtAnotherCreatureThroughItsZoneButNotTheirOwnCreature) {
    // A small creature with one zone of multiplier 2, standing in the bear's jaws.
    GameObject* victim = GameObject::Create("Victim");
    victim->transform()->SetPosition(jaws_->transform()->position());
    // Kinematic, so the victim stays in the jaws instead of falling, and its body can still set
    // off triggers.
    victim->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* creature = victim->AddComponent<AICharacter>();
    // The zone is a child of an object that already has its AICharacter, so the owner can be found
    // above it.
    GameObject* body = GameObject::Create("Chest", victim->transform());
    body->AddComponent<engine::BoxCollider>(Vector3{0.2f, 0.2f, 0.2f});
    body->AddComponent<BodyPart>()->damageMultiplier = 2.0f;
    Frames(2);

    bear_ai_->FncEnableHitTrigger(true);
    Frames(3);
    // The jaws deal 40 and the victim's own zone doubles it, leaving 20.
    EXPECT_FLOAT_EQ(creature->currentHealth, 100.0f - 2.0f * 40.0f);
    EXPECT_TRUE(jaws_->GetComponent<BodyPart>()->targetCharacter == creature);
    EXPECT_FLOAT_EQ(bear_ai_->currentHealth, bear_ai_->maxHealth) << "its own head is in its jaws";

    // A dead victim is left alone: not even its hit sound plays.
    creature->FncApplyDamage(1000.0f, nullptr);
    // The jaws are closed and opened again to give a fresh bite. The zone gets a hit sound only
    // now, so an unwanted bite would be heard, and the pause lets earlier voices end before they
    // are counted.
    bear_ai_->FncEnableHitTrigger(false);
    body->GetComponent<BodyPart>()->sfxHit = Zone(Creature(0), "Head")->sfxHit;
    Seconds(0.3f);
    int voices = Voices();
    bear_ai_->FncEnableHitTrigger(true);
    Frames(3);
    EXPECT_EQ(Voices(), voices);
}

TEST_F(JawsTest, CreatureStrikeOnThePlayerFollowsTheSingleHitRule) {
    const struct {
        bool singleHit;
        float damage;
        // The same strike of 0.3 leaves 0.7 normally and nothing under the single-hit rule, unlike
        // the bite of the open jaws, which ignores that rule.
        float healthLeft;
    } cases[] = {{false, 0.3f, 0.7f}, {true, 0.3f, 0.0f}};
    for (const auto& c : cases) {
        main_->UseSinglePlayerHitToKill = c.singleHit;
        SelfDamage* player = PlacePlayer(Vector3{0.0f, 0.0f, -30.0f});
        bear_ai_->TargetTag = "Player";
        bear_ai_->playerHealthScript = player;
        bear_ai_->FncApplyDamageToTarget(c.damage);
        EXPECT_FLOAT_EQ(player->health, c.healthLeft) << c.singleHit;
        EXPECT_EQ(player->IsAlive(), c.healthLeft > 0.01f);
    }
    // Without its player the strike does nothing.
    bear_ai_->playerHealthScript.reset();
    // There is nothing to compare here; the call only has to return with no player set.
    bear_ai_->ApplyDamageToTarget();
}

TEST_F(JawsTest, CreatureStrikeOnAnotherCreatureFollowsTheSingleHitRule) {
    AICharacter* deer = Creature(0);
    bear_ai_->enemyAI = deer;
    // Each of these tags directs the strike at enemyAI, and 30 is taken without any zone
    // multiplier: 100 becomes 70.
    for (const char* tag : {"Animal", "Enemy", "Dinosaur"}) {
        main_->UseSingleAnimalHitToKill = false;
        deer->currentHealth = 100.0f;
        bear_ai_->TargetTag = tag;
        bear_ai_->FncApplyDamageToTarget(30.0f);
        EXPECT_FLOAT_EQ(deer->currentHealth, 70.0f) << tag;
    }
    // The tag chooses the victim. The deer is still set as enemyAI but must not be hit in place of
    // the player.
    bear_ai_->TargetTag = "Player";
    bear_ai_->FncApplyDamageToTarget(30.0f);
    EXPECT_FLOAT_EQ(deer->currentHealth, 70.0f) << "the player is not there";

    main_->UseSingleAnimalHitToKill = true;
    bear_ai_->TargetTag = "Animal";
    int voices = Voices();
    // Delivered through the jaws' BodyPart, but straight to the creature and not through one of
    // its zones, which is why no hit sound is heard.
    bear_ai_->attackTrigger->GetComponent<BodyPart>()->DeliverDamageToTarget();
    EXPECT_FALSE(deer->IsAlive()) << "one strike takes its whole health";
    EXPECT_EQ(Voices(), voices) << "the victim plays no hit sound";
}

TEST_F(BodyPartTest, CreatureKilledWhileFrozenShowsItsDeadClipAndStaysDead) {
    AICharacter* deer = Creature(0);
    deer->FncFreeze(true);
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(deer->currentHealth, 100.0f);
    EXPECT_EQ(deer->enmState, AICharacter::EnmStates::Idle);

    // Death has to undo the freeze on the animation: the speed returns from 0 to 1 so that the
    // Dead clip can play. The later thaw must not put the creature back to Idle.
    Zone(deer, "Chest")->FncApplyDamage(100.0f);
    EXPECT_EQ(deer->mecanimControl->GetCurrentClipName(), "Dead");
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 1.0f);
    deer->FncFreeze(false);
    EXPECT_FALSE(deer->IsAlive());
    EXPECT_EQ(deer->enmState, AICharacter::EnmStates::Dead);
}

TEST_F(BodyPartTest, CountedTemplateReachingAnEscapeVolumeFailsTheLevel) {
    GameObject* volume = GameObject::Create("Escape Zone");
    volume->transform()->SetPosition(Vector3{-40.0f, 0.0f, 5.0f});
    volume->AddComponent<engine::BoxCollider>(Vector3{6.0f, 6.0f, 6.0f})->SetIsTrigger(true);
    volume->AddComponent<LevelFailPoint>();
    // The volume gets its first frames while still empty, so the deer enters it afterwards; the
    // three frames after the move let physics notice the contact.
    Frames(2);
    Creature(0)->transform()->SetPosition(Vector3{-40.0f, 0.0f, 5.0f});
    Frames(3);
    // Every zone of the body that enters reports; the level ends at the first.
    EXPECT_GE(Fails(), 1);
    EXPECT_FALSE(main_->TempData.IsLevelPlaying);
}

} // namespace
