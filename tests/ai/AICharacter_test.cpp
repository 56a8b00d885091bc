/*
 * Checks the parts a creature's other behaviour rests on: its start, states and clips, speed,
 * turning, grounding, loops, sounds, freezing and death. Most tests spawn a creature from a
 * template and let it run first, because its parts are cached at the start and the idle state
 * follows a tenth of a second later. They then call one method directly and read the public
 * fields, the clip controller or the number of sounding voices. Loops under test only count their
 * steps, so the expected numbers follow from the frames run at 60 a second.
 */
#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "framework/AudioManager.h"
#include "player/MecanimControl.h"
#include "player/SelfDamage.h"
#include "tests/framework/FrameworkFixture.h"

#include <string>

namespace {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Vector3;
using States = AICharacter::EnmStates;

// Creatures made from the game's templates, with an audio manager to hear them.
class AICharacterTest : public hunt::test::FrameworkFixture {
protected:
    AICharacterTest() {
        GameObject* audio = GameObject::Create("Audio Manager");
        auto* manager = audio->AddComponent<AudioManager>();
        auto* other = GameObject::Create("Other", audio->transform())->AddComponent<engine::AudioSource>();
        // The source must not start by itself, so that the voice count begins at zero and counts
        // only what a creature plays.
        other->playOnAwake = false;
        manager->asOtherSfx = other;
    }

    static AICharacter* Spawn(const char* prefab = "Deer", const Vector3& at = Vector3{}) {
        GameObject* go =
            engine::Object::Instantiate(engine::Prefab(prefab), at, engine::Quaternion::identity);
        return go->GetComponent<AICharacter>();
    }
    static int Voices() { return engine::Engine::current().Get<engine::AudioSystem>().voiceCount(); }
    static engine::AudioClip* Clip(const char* name) {
        // 4000 samples at 8000 a second last half a second, long enough to be still sounding when
        // a test counts the voices shortly after the start.
        std::vector<float> samples(4000, 0.1f);
        return engine::Resources::Add(name, engine::AudioClip::Create(name, std::move(samples), 1, 8000));
    }
};

TEST_F(AICharacterTest, StartCachesItsPartsAndStandsIdleATenthOfASecondLater) {
    AICharacter* deer = Spawn();
    // A value the start has to overwrite; otherwise the equality with maxHealth below could hold
    // by default.
    deer->currentHealth = 3.0f;
    Frames(1);
    EXPECT_TRUE(deer->cc);
    EXPECT_TRUE(deer->mecanimControl);
    EXPECT_TRUE(deer->myAudioSource);
    EXPECT_FLOAT_EQ(deer->currentHealth, deer->maxHealth);
    // The controller is a collider too and is expected among the cached ones, next to those of the
    // child objects.
    EXPECT_EQ(deer->colliders.size(), deer->GetComponentsInChildren<engine::Collider>().size());
    bool hasController = false;
    for (const engine::Ref<engine::Collider>& c : deer->colliders) {
        hasController |= c.get() == deer->cc.get();
    }
    EXPECT_TRUE(hasController);
    EXPECT_EQ(deer->enmState, States::None);

    // One frame and 0.05 seconds are still short of the tenth of a second; another 0.1 goes past
    // it, and Idle with its clip must have begun by then.
    Seconds(0.05f);
    EXPECT_EQ(deer->enmState, States::None);
    Seconds(0.1f);
    EXPECT_EQ(deer->enmState, States::Idle);
    EXPECT_EQ(deer->mecanimControl->GetCurrentClipName(), "Idle");
}

TEST_F(AICharacterTest, CreatureWithoutItsPartsStillStartsAndNotesItsState) {
    // Without a template there is no controller, clip controller or audio source, so starting and
    // changing state must do without all three.
    GameObject* bare = GameObject::Create("Bare");
    auto* creature = bare->AddComponent<AICharacter>();
    creature->enmStationType = AICharacter::EnmStationTypes::Stationary;
    Seconds(0.5f);
    EXPECT_FALSE(creature->cc);
    EXPECT_EQ(creature->enmState, States::Idle);
    EXPECT_FLOAT_EQ(creature->targetSpeed, 0.0f);
    EXPECT_FLOAT_EQ(creature->currentHealth, 100.0f);
}

TEST_F(AICharacterTest, ChangingToTheHeldStateReplaysItsClipOnlyWhenAnotherClipPlays) {
    AICharacter* deer = Spawn();
    Seconds(0.5f);
    MecanimControl& clips = *deer->mecanimControl;
    ASSERT_EQ(clips.GetCurrentClipName(), "Idle");
    float played = clips.GetCurrentClipTime();
    // Some time must have passed in the clip, so that a restart would show as a jump back to zero.
    ASSERT_GT(played, 0.2f);

    deer->ChangeStateTo(States::Idle);
    EXPECT_FLOAT_EQ(clips.GetCurrentClipTime(), played) << "its clip plays: nothing happens";

    // Fading the controller directly leaves the creature's state at Idle, so the held state and
    // the playing clip now disagree and the next change has something to repair.
    clips.CrossFade("Eat", 0.1f);
    deer->ChangeStateTo(States::Idle);
    EXPECT_EQ(clips.GetCurrentClipName(), "Idle");
    EXPECT_FLOAT_EQ(clips.GetCurrentClipTime(), 0.0f) << "faded in again from its start";
}

TEST_F(AICharacterTest, StateSetsTheSpeedTheCreatureMovesToward) {
    AICharacter* deer = Spawn();
    // Waits until the delayed idle state has been set, so that it can't come in between the
    // changes below.
    Seconds(0.2f);
    // The rows run in order on one creature. Run comes again after Attack to show that a speed set
    // to zero is raised again by the next moving state.
    const struct {
        States state;
        float targetSpeed;
    } cases[] = {{States::Run, deer->runSpeed}, {States::Walk, deer->walkSpeed},
                 {States::Attack, 0.0f},        {States::Run, deer->runSpeed},
                 {States::Eat, 0.0f},           {States::Idle, 0.0f},
                 {States::Dead, 0.0f}};
    for (const auto& c : cases) {
        deer->ChangeStateTo(c.state);
        EXPECT_EQ(deer->enmState, c.state);
        EXPECT_EQ(deer->mecanimControl->GetCurrentClipName(), AICharacter::StateName(c.state));
        EXPECT_FLOAT_EQ(deer->targetSpeed, c.targetSpeed) << AICharacter::StateName(c.state);
    }
    // Without a clip controller the state is noted but the speed stays.
    deer->ChangeStateTo(States::Run);
    // With the clip controller gone, the change to Idle can't lower the speed, so the run speed
    // from the line above has to remain.
    deer->mecanimControl.reset();
    deer->ChangeStateTo(States::Idle);
    EXPECT_EQ(deer->enmState, States::Idle);
    EXPECT_FLOAT_EQ(deer->targetSpeed, deer->runSpeed);
}

TEST_F(AICharacterTest, StateNamesAreTheClipNames) {
    // The position in the list is the state's numeric value, so the list must follow the enum's
    // order. Clips are looked up by these names, which makes each spelling matter.
    const char* names[] = {"None", "Idle", "Walk", "Run", "Attack", "Escape", "Rest", "Eat", "Dead"};
    for (int value = 0; value <= 8; ++value) {
        EXPECT_EQ(AICharacter::StateName(static_cast<States>(value)), names[value]);
    }
}

TEST_F(AICharacterTest, ForwardSpeedEasesTowardTheTargetByTheFramesShare) {
    AICharacter* deer = Spawn();
    Frames(1);
    // The expected speed is worked out from a frame of a sixtieth of a second, so this is checked
    // first.
    ASSERT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 60.0f);
    deer->targetSpeed = 3.0f;
    deer->LerpForwardSpeed();
    // From 0 toward 3 with an easing rate of 2: the frame's share is 2 / 60 of the gap, which
    // gives 3 * 2 / 60 = 0.1. With the rate of 600 below, the share would be 10 and is held at 1,
    // so the speed lands on 3 instead of overshooting.
    EXPECT_NEAR(deer->forwardSpeed, 3.0f * 2.0f / 60.0f, 1e-5f);
    deer->lerpSpeedBetweenMovementSpeeds = 600.0f; // the share is clamped to the whole gap
    deer->LerpForwardSpeed();
    EXPECT_FLOAT_EQ(deer->forwardSpeed, 3.0f);
}

TEST_F(AICharacterTest, TurnsTowardAPointByAtMostItsTurningSpeedPerFrame) {
    AICharacter* deer = Spawn();
    Frames(1);
    engine::Transform* t = deer->transform();
    deer->RotateTowards(Vector3{10.0f, 0.0f, 0.0f});
    // The point lies 90 degrees to the side, more than one frame can cover. At 200 degrees a
    // second a frame turns 200 / 60, about 3.33 degrees.
    EXPECT_NEAR(engine::Quaternion::Angle(engine::Quaternion::identity, t->rotation()), 200.0f / 60.0f,
                0.01f);
    EXPECT_GT(t->forward().x, 0.0f);

    // Close to the goal the goal is taken; a point above pitches the creature up.
    deer->rotationSpeed = 100000.0f;
    deer->RotateTowards(Vector3{0.0f, 10.0f, 10.0f});
    // The target is as far up as it is ahead, a pitch of 45 degrees, so the forward axis has
    // 0.7071 in both y and z.
    EXPECT_NEAR(t->forward().y, 0.7071f, 0.001f);
    EXPECT_NEAR(t->forward().z, 0.7071f, 0.001f);
}

TEST_F(AICharacterTest, DistanceIsMeasuredInSpaceOrOnTheGround) {
    AICharacter* deer = Spawn("Deer", Vector3{1.0f, 2.0f, 3.0f});
    // The offsets are 3 in x and 4 in z, so the distance is 5. On the ground it stays 5 although
    // the second point is 48 units higher. The last two points are straight above: 10 in space, 0
    // on the ground.
    EXPECT_FLOAT_EQ(deer->GetDistanceFromTarget(Vector3{4.0f, 2.0f, 7.0f}, false), 5.0f);
    EXPECT_FLOAT_EQ(deer->GetDistanceFromTarget(Vector3{4.0f, 50.0f, 7.0f}, true), 5.0f);
    EXPECT_FLOAT_EQ(deer->GetDistanceFromTarget(Vector3{1.0f, 12.0f, 3.0f}, false), 10.0f);
    EXPECT_FLOAT_EQ(deer->GetDistanceFromTarget(Vector3{1.0f, 12.0f, 3.0f}, true), 0.0f);
}

TEST_F(AICharacterTest, AnAirborneCreatureFallsByItsFallVelocity) {
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 high and its centre sits at -0.5, so its top is at height 0.
    ground->AddComponent<engine::BoxCollider>(Vector3{50.0f, 1.0f, 50.0f}, Vector3{0.0f, -0.5f, 0.0f});
    AICharacter* deer = Spawn("Deer", Vector3{0.0f, 0.01f, 0.0f});
    Frames(1);
    // The grounded state comes from the controller's latest move, so the deer is pressed down once
    // before the state is read, and moved again once it hangs in the air.
    deer->cc->Move(Vector3{0.0f, -0.1f, 0.0f});
    ASSERT_TRUE(deer->cc->isGrounded());
    deer->moveDirection = Vector3{1.0f, 0.5f, 0.0f};
    deer->ApplyGrounding();
    EXPECT_FLOAT_EQ(deer->moveDirection.y, 0.5f) << "on the ground the move is kept";

    deer->transform()->SetPosition(Vector3{0.0f, 20.0f, 0.0f});
    deer->cc->Move(Vector3{0.1f, 0.0f, 0.0f});
    ASSERT_FALSE(deer->cc->isGrounded());
    deer->ApplyGrounding();
    // The fall velocity replaces the upward 0.5 and isn't added to it, while the sideways part
    // stays as it was.
    EXPECT_FLOAT_EQ(deer->moveDirection.y, -1.0f);
    EXPECT_FLOAT_EQ(deer->moveDirection.x, 1.0f);
}

TEST_F(AICharacterTest, LoopStepsOnceAfterEachIntervalWhileTheCreatureLives) {
    const struct {
        bool slow;
        float interval;
        int framesRun;
        int steps;
    } cases[] = {
        {false, 0.5f, 10, 10}, // every frame
        {true, 0.0f, 10, 10},  // slow update without an interval: still every frame
        {true, 0.5f, 70, 2},   // every half second: after 0.5 s and 1.0 s
    };
    for (const auto& c : cases) {
        AICharacter* deer = Spawn();
        deer->useSlowUpdate = c.slow;
        deer->updateSpeed = c.interval;
        int steps = 0;
        engine::RoutineHandle loop = deer->StartLoop([&steps] { ++steps; });
        EXPECT_EQ(steps, 0) << "the first step waits one interval";
        Frames(c.framesRun);
        EXPECT_EQ(steps, c.steps) << c.slow << " " << c.interval;
        // The loop's step refers to the local counter, so it must not run on after this case has
        // ended.
        engine::RoutineRunner::Kill(loop);
    }
}

TEST_F(AICharacterTest, LoopsAndDelayedActionsEndWithTheCreaturesObject) {
    AICharacter* deer = Spawn();
    AICharacter* doe = Spawn();
    int deerSteps = 0;
    int doeSteps = 0;
    bool deerActed = false;
    bool doeActed = false;
    deer->StartLoop([&] { ++deerSteps; });
    doe->StartLoop([&] { ++doeSteps; });
    deer->StartDelayedAction(0.5f, [&] { deerActed = true; });
    doe->StartDelayedAction(0.5f, [&] { doeActed = true; });
    // Two frames give each loop two steps and are far from the half second of the delayed actions,
    // so those are still pending when the objects go.
    Frames(2);
    deer->gameObject()->SetActive(false);
    engine::Object::Destroy(doe->gameObject());
    Seconds(1.0f);
    // Deactivation ends the deer's loop at once, after 2 steps. The doe's object is destroyed only
    // at the end of the next frame, which gives her loop a third.
    EXPECT_EQ(deerSteps, 2);
    EXPECT_EQ(doeSteps, 3) << "a destroyed object lives to the end of the frame";
    EXPECT_FALSE(deerActed);
    EXPECT_FALSE(doeActed);

    // A delayed action of no delay runs at once; one not tied to the object outlives its deactivation.
    AICharacter* stag = Spawn();
    bool now = false;
    bool later = false;
    stag->StartDelayedAction(0.0f, [&] { now = true; });
    EXPECT_TRUE(now);
    stag->StartDelayedAction(
        0.5f, [&] { later = true; }, false);
    stag->gameObject()->SetActive(false);
    Seconds(0.6f);
    EXPECT_TRUE(later);
}

TEST_F(AICharacterTest, DeathSoundPlaysAfterItsDelayEvenWhenTheBodyIsHidden) {
    AICharacter* deer = Spawn();
    Frames(1);
    deer->delayDeathSfx = 0.5f;
    deer->sounds.Death = Clip("Bleat");
    deer->FncApplyDamage(1000.0f, nullptr);
    // Hidden before the delay is over, which would end an action tied to the object; the death
    // sound must still come.
    deer->gameObject()->SetActive(false);
    EXPECT_EQ(Voices(), 0);
    // The sound starts after 0.5 seconds and lasts another half, so at 0.6 it is heard as one
    // voice.
    Seconds(0.6f);
    EXPECT_EQ(Voices(), 1);
}

TEST_F(AICharacterTest, SoundsPlayOnlyForACreatureWithItsOwnSource) {
    AICharacter* deer = Spawn();
    Frames(1);
    deer->PlaySfx(Clip("Snort"));
    EXPECT_EQ(Voices(), 1) << "on the shared source";
    deer->PlaySfx(nullptr);
    EXPECT_EQ(Voices(), 1);
    // The voice plays on the manager's source, yet the creature's own source decides whether it
    // may sound at all. With that gone, neither a direct sound nor a hit sound adds a voice.
    deer->myAudioSource.reset();
    deer->PlaySfx(Clip("Huff"));
    deer->FncApplyDamage(1.0f, Clip("Hit"));
    EXPECT_EQ(Voices(), 1) << "a creature without its own source is silent";
}

TEST_F(AICharacterTest, FreezePausesLoopsAndClipsAndReleaseResumesOnlyItsOwnLoops) {
    AICharacter* lion = Spawn("Lion");
    Seconds(0.2f);
    // Station and behaviour decide what a release resumes: Wander brings back the wander loop and
    // Aggressive the perception loop. The patrol and endless loops are paused with the rest but
    // belong to other stations, so they stay paused.
    lion->enmStationType = AICharacter::EnmStationTypes::Wander;
    lion->enmBehaviour = AICharacter::EnmBehaviours::Aggressive;
    int wander = 0, patrol = 0, endless = 0, perception = 0;
    // Counting loops stand in the creature's own handles, so freezing and releasing act on them
    // and the counters show which ones run.
    lion->handleWander = lion->StartLoop([&] { ++wander; });
    lion->handlePatrol = lion->StartLoop([&] { ++patrol; });
    lion->runendless = lion->StartLoop([&] { ++endless; });
    lion->handleCheckForHostileTarget = lion->StartLoop([&] { ++perception; });

    lion->FncFreeze(true);
    Frames(5);
    EXPECT_EQ(wander + patrol + endless + perception, 0);
    EXPECT_FLOAT_EQ(lion->mecanimControl->GetSpeed(), 0.0f);
    EXPECT_EQ(lion->enmState, States::Idle);
    // Freezing must not cost any health.
    EXPECT_FLOAT_EQ(lion->currentHealth, lion->maxHealth);

    lion->FncFreeze(false);
    Frames(5);
    EXPECT_EQ(wander, 5);
    EXPECT_EQ(perception, 5);
    EXPECT_EQ(patrol, 0);
    EXPECT_EQ(endless, 0);
    EXPECT_FLOAT_EQ(lion->mecanimControl->GetSpeed(), 1.0f);

    // Death kills the station and perception loops; the endless one is left as it was.
    lion->FncApplyDamage(1000.0f, nullptr);
    EXPECT_FALSE(lion->handleWander.IsRunning());
    EXPECT_FALSE(lion->handlePatrol.IsRunning());
    EXPECT_FALSE(lion->handleCheckForHostileTarget.IsRunning());
    EXPECT_TRUE(lion->runendless.IsRunning());
}

TEST_F(AICharacterTest, ClipSlowsForThePlayerUntilTheNextStateChange) {
    AICharacter* bear = Spawn("Bear");
    Seconds(0.2f);
    float own = bear->mecanimControl->GetSpeed();
    bear->TargetTag = "Player";
    // The tag matches, but without a known health component the call has to leave the speed alone.
    bear->SlowAnimationIfTargetIsPlayer();
    EXPECT_FLOAT_EQ(bear->mecanimControl->GetSpeed(), own) << "the player's health is not known yet";

    GameObject* player = GameObject::Create("Player");
    bear->playerHealthScript = player->AddComponent<SelfDamage>();
    bear->SlowAnimationIfTargetIsPlayer();
    EXPECT_FLOAT_EQ(bear->mecanimControl->GetSpeed(), 0.2f);
    // The slowdown lasts only until the next change of state, which puts back the clip's own
    // speed.
    bear->ChangeStateTo(States::Attack);
    EXPECT_FLOAT_EQ(bear->mecanimControl->GetSpeed(), own);

    // The player's health is still known here, so this shows that the tag is needed as well.
    bear->TargetTag = "Animal";
    bear->SlowAnimationIfTargetIsPlayer();
    EXPECT_FLOAT_EQ(bear->mecanimControl->GetSpeed(), own);
}

TEST_F(AICharacterTest, HitTriggerOpensAndClosesTheAttackCollider) {
    AICharacter* wolf = Spawn("Wolf");
    // The jaws are closed when the creature starts, so a frame must pass before their state is
    // read.
    Frames(1);
    ASSERT_FALSE(wolf->attackTrigger->enabled()) << "jaws start closed";
    wolf->FncEnableHitTrigger(true);
    EXPECT_TRUE(wolf->attackTrigger->enabled());
    wolf->FncEnableHitTrigger(false);
    EXPECT_FALSE(wolf->attackTrigger->enabled());

    AICharacter* deer = Spawn();
    deer->FncEnableHitTrigger(true); // no jaws: nothing happens
}

TEST_F(AICharacterTest, CreatureKilledInItsFirstTenthOfASecondStaysDown) {
    AICharacter* deer = Spawn();
    Frames(1);
    deer->FncApplyDamage(1000.0f, nullptr);
    // Runs past the delayed idle state of the start, which would otherwise bring the dead creature
    // back to its feet.
    Seconds(0.5f);
    EXPECT_EQ(deer->enmState, States::Dead);
    EXPECT_EQ(deer->mecanimControl->GetCurrentClipName(), "Dead");
}

TEST_F(AICharacterTest, StoppedListHoldsEachCreatureOnce) {
    AICharacter* deer = Spawn();
    AICharacter* doe = Spawn();
    deer->AddToStoppedAI(doe);
    deer->AddToStoppedAI(doe);
    EXPECT_EQ(deer->aiCharactersStoppedDueToMe.size(), 1u);
    // Removing a creature that isn't in the list changes nothing; the doe's single entry stays
    // until she is removed herself.
    deer->RemoveFromStoppedAI(deer);
    EXPECT_EQ(deer->aiCharactersStoppedDueToMe.size(), 1u);
    deer->RemoveFromStoppedAI(doe);
    EXPECT_TRUE(deer->aiCharactersStoppedDueToMe.empty());
}

} // namespace
