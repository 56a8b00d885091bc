// The duel's rival on the game's real player rig, in the real frame loop with fixed frames: it drives
// the rig's own transform, eye, zoom and gun.

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "ai/FPSAIController.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "player/CharacterMotor.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"
#include "tests/player/RigFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using KorvelScripts::AICharacter;
using State = FPSAIController::State;

constexpr float kFrame = 1.0f / 60.0f;

class FPSAIControllerTest : public RigFixture {
protected:
    FPSAIControllerTest() { engine::Random::InitState(21); }

    // The rig spawned with "GameType" set to `gameType` (left unset without one); its first frame runs.
    void SpawnWith(const std::optional<std::string>& gameType) {
        if (gameType) {
            engine::PlayerPrefs::SetString("GameType", *gameType);
        }
        SpawnRig();
        start_ = Position();
    }

    // A duel rig on the rival's turn: the player's look, input and motor are off, the rival drives.
    void SpawnDuelRig() {
        SpawnWith("multi");
        Motor().SetEnabled(false);
        Input().SetEnabled(false);
        // Ordinary shots only: no level here whose last target a bullet camera would carry.
        TheGun().soLevel.reset();
        orchestrator_->isMultiplayer = true;
        turns_ = GameObject::Create("Turn Manager")->AddComponent<TurnManager>();
        turns_->player = rig_;
        turns_->playerTurn = false;
    }

    // Takes the rival off, puts the rig at the origin facing +Z and lets the next wander tick stand
    // still, so that a tick measures distances from exactly there.
    void HoldAtOrigin() {
        Rival().SetEnabled(false);
        rig_->transform()->SetPositionAndRotation(Origin(), Quaternion::identity);
        Rival().wanderTarget = Origin();
        Rival().wanderTimer = 100.0f;
    }
    Vector3 Origin() const { return {0.0f, start_.y, 0.0f}; }

    // A calm deer (it senses no one and stands still) at `offset` from the origin, at the rig's height.
    AICharacter* Creature(const Vector3& offset) {
        GameObject* go =
            engine::Object::Instantiate(engine::Prefab("Deer"), Origin() + offset, Quaternion::identity);
        auto* creature = go->GetComponent<AICharacter>();
        creature->TargetTag = "";
        creature->currentHealth = creature->maxHealth = 1.0e6f;
        return creature;
    }

    // Holds the rival at the origin, places a creature at `offset` and gives the rival its turn: the
    // first tick takes the creature.
    AICharacter* Hunt(const Vector3& offset) {
        HoldAtOrigin();
        AICharacter* creature = Creature(offset);
        Rival().SetEnabled(true);
        EXPECT_EQ(Target(), creature->transform()) << "the rival took the creature";
        return creature;
    }

    FPSAIController& Rival() const {
        return *engine::Ref<FPSAIController>(rig_->GetComponent<FPSAIController>());
    }
    engine::Transform* Target() const { return Rival().target.get(); }
    Gun& TheGun() const { return *Switcher().CurrentGun; }
    static Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

    // The game times at which the rival's shot attempts passed its cooldown, and those at which the
    // gun fired.
    struct ShotLog {
        std::vector<float> attempts;
        std::vector<float> shots;
    };
    ShotLog RecordShots(float seconds) {
        ShotLog log;
        float lastAttempt = Rival().lastFireTime;
        float lastShot = TheGun().timefire;
        for (int i = static_cast<int>(seconds / kFrame); i > 0; --i) {
            Frames(1);
            if (Rival().lastFireTime != lastAttempt) {
                lastAttempt = Rival().lastFireTime;
                log.attempts.push_back(lastAttempt);
            }
            if (TheGun().timefire != lastShot) {
                lastShot = TheGun().timefire;
                log.shots.push_back(lastShot);
            }
        }
        return log;
    }

    Vector3 start_;
    engine::Ref<TurnManager> turns_;
};

// ---- outside the duel -------------------------------------------------------------------------

struct GameTypeCase {
    std::optional<std::string> gameType;
    bool runs;
};

class FPSAIControllerGameType : public FPSAIControllerTest,
                                public ::testing::WithParamInterface<GameTypeCase> {};

TEST_P(FPSAIControllerGameType, OnlyADuelKeepsItRunningPastItsFirstFrame) {
    const GameTypeCase& c = GetParam();
    Creature({0.0f, 0.0f, 25.0f}); // well within range
    SpawnWith(c.gameType);
    Quaternion facing = rig_->transform()->rotation();
    Frames(60);
    EXPECT_EQ(Rival().enabled(), c.runs);
    if (c.runs) {
        EXPECT_TRUE(Target() != nullptr) << "a duel rival takes the creature";
        EXPECT_GT(Vector3::Distance(Flat(Position()), Flat(start_)), 1.0f) << "and walks to it";
    } else {
        EXPECT_TRUE(Target() == nullptr);
        EXPECT_EQ(Flat(Position()), Flat(start_)) << "the rig never moved";
        EXPECT_EQ(rig_->transform()->rotation(), facing);
        EXPECT_FALSE(Rival().DecisionLoopHeld());
    }
}

INSTANTIATE_TEST_SUITE_P(GameTypes, FPSAIControllerGameType,
                         ::testing::Values(GameTypeCase{std::nullopt, false}, GameTypeCase{"single", false},
                                           GameTypeCase{"Multi", false}, GameTypeCase{"multi ", false},
                                           GameTypeCase{"multi", true}));

// ---- choosing a target ------------------------------------------------------------------------

TEST_F(FPSAIControllerTest, TakesTheNearestEnabledCreatureStrictlyWithinRange) {
    struct Case {
        const char* what;
        std::vector<Vector3> creatures;
        int disabled; // index of a creature whose component is off, or -1
        int taken;    // index of the creature taken, or -1
    };
    const Case cases[] = {
        {"just inside the range", {{149.9f, 0.0f, 0.0f}}, -1, 0},
        {"exactly at the range", {{150.0f, 0.0f, 0.0f}}, -1, -1},
        {"in range in 3-D only", {{149.0f, 20.0f, 0.0f}}, -1, -1},
        {"the nearer of two", {{0.0f, 0.0f, 30.0f}, {-20.0f, 0.0f, 0.0f}}, -1, 1},
        {"equal distances: the first listed", {{0.0f, 0.0f, 20.0f}, {20.0f, 0.0f, 0.0f}}, -1, 0},
        {"a switched-off creature is passed over", {{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -40.0f}}, 0, 1},
        {"none in range: it keeps wandering", {{0.0f, 0.0f, 151.0f}, {-160.0f, 0.0f, 0.0f}}, -1, -1},
    };
    SpawnDuelRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoldAtOrigin();
        std::vector<AICharacter*> creatures;
        for (const Vector3& at : c.creatures) {
            creatures.push_back(Creature(at));
        }
        if (c.disabled >= 0) {
            creatures.at(static_cast<std::size_t>(c.disabled))->SetEnabled(false);
        }
        Rival().SetEnabled(true); // the decision loop's first tick runs here
        if (c.taken < 0) {
            EXPECT_TRUE(Target() == nullptr);
            EXPECT_EQ(Rival().state, State::Wandering);
        } else {
            AICharacter* expected = creatures.at(static_cast<std::size_t>(c.taken));
            EXPECT_EQ(Target(), expected->transform());
            EXPECT_EQ(Rival().state, State::Chasing);
            EXPECT_EQ(Rival().lastKnownTargetPosition, expected->transform()->position());
            Vector3 offset = Rival().targetOffset;
            EXPECT_LE(std::abs(offset.x), 0.2f);
            EXPECT_GE(offset.y, 0.2f);
            EXPECT_LE(offset.y, 0.5f);
            EXPECT_EQ(offset.z, 0.0f);
        }
        for (AICharacter* creature : creatures) {
            engine::Object::DestroyImmediate(creature->gameObject());
        }
    }
}

TEST_F(FPSAIControllerTest, AHeldTargetAtTheRangeIsStillChasedAndOneBeyondItIsLost) {
    SpawnDuelRig();
    AICharacter* deer = Hunt({0.0f, 0.0f, 60.0f});

    rig_->transform()->SetPosition(Origin());
    deer->transform()->SetPosition(Origin() + Vector3{0.0f, 0.0f, 150.0f});
    Frames(1);
    EXPECT_EQ(Target(), deer->transform()) << "exactly at the range the target is held";
    EXPECT_EQ(Rival().state, State::Chasing);

    Vector3 gone = Position() + Vector3{0.0f, 0.0f, 150.5f};
    deer->transform()->SetPosition(gone);
    Frames(1);
    EXPECT_TRUE(Target() == nullptr);
    EXPECT_EQ(Rival().state, State::Searching);
    EXPECT_EQ(Rival().lastKnownTargetPosition, gone);
    EXPECT_FALSE(Rival().ChaseRunning());
    // No search time was ever loaded: the next tick wanders again, and the creature stays out of reach.
    EXPECT_TRUE(RunUntil([&] { return Rival().state == State::Wandering; }, 0.4f));
    Frames(30);
    EXPECT_TRUE(Target() == nullptr);
}

TEST_F(FPSAIControllerTest, AnUnexpiredSearchWalksToWhereTheTargetWasLastSeen) {
    SpawnDuelRig();
    AICharacter* deer = Hunt({0.0f, 0.0f, 140.0f});
    Rival().lostTargetTimer = 0.1f; // left from an earlier search
    deer->transform()->SetPosition(Origin() + Vector3{0.0f, 0.0f, 200.0f});
    Frames(1);
    ASSERT_EQ(Rival().state, State::Searching);
    Vector3 seen = Rival().lastKnownTargetPosition;
    float before = Vector3::Distance(Position(), seen);
    // The search timer loses one frame's time per tick: six ticks of 0.1 to 0.3 s.
    EXPECT_TRUE(RunUntil([&] { return Rival().state == State::Wandering; }, 3.0f));
    float walked = before - Vector3::Distance(Position(), seen);
    EXPECT_GT(walked, 0.5f) << "it stepped toward the last known place";
    EXPECT_LE(walked, 7 * 0.2f + 1e-3f) << "one step per tick";
}

// ---- the approach -----------------------------------------------------------------------------

TEST_F(FPSAIControllerTest, TheApproachStepsAndTurnsAtMostOnePhysicsStepsWorthPerFrame) {
    struct Case {
        float moveSpeed;
        float turnSpeed;
        float frame;
        float step;
        float turn;
    };
    const Case cases[] = {
        {10.0f, 360.0f, kFrame, 0.2f, 7.2f},
        {10.0f, 360.0f, 1.0f / 30.0f, 0.2f, 7.2f}, // the step does not grow with the frame time
        {5.0f, 180.0f, kFrame, 0.1f, 3.6f},
    };
    SpawnDuelRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveSpeed);
        SCOPED_TRACE(c.frame);
        Rival().moveSpeed = c.moveSpeed;
        Rival().turnSpeed = c.turnSpeed;
        AICharacter* deer = Hunt({0.0f, 0.0f, -60.0f}); // behind the rig
        float longest = 0.0f;
        float widest = 0.0f;
        Vector3 before = Position();
        Quaternion facing = rig_->transform()->rotation();
        Vector3 from = Position();
        for (int i = 0; i < 60; ++i) {
            Frames(1, c.frame);
            longest = std::max(longest, Vector3::Distance(before, Position()));
            widest = std::max(widest, Quaternion::Angle(facing, rig_->transform()->rotation()));
            before = Position();
            facing = rig_->transform()->rotation();
        }
        EXPECT_LE(longest, c.step + 1e-4f);
        EXPECT_GE(longest, c.step - 1e-4f) << "it walks at its full step";
        EXPECT_LE(widest, c.turn + 1e-2f);
        EXPECT_GE(widest, c.turn - 1e-2f);
        EXPECT_NEAR(rig_->transform()->forward().z, -1.0f, 1e-3f) << "it turned round to face the creature";
        EXPECT_NEAR(Vector3::Distance(from, Position()), 60 * c.step, 0.05f);
        EXPECT_FALSE(Rival().AimRunning()) << "no aim while walking";
        engine::Object::DestroyImmediate(deer->gameObject());
    }
}

TEST_F(FPSAIControllerTest, WithinTenUnitsItStopsZoomsAndAims) {
    struct Case {
        float distance;
        bool zoomedBefore; // zoomed while still walking
        bool walks;
    };
    const Case cases[] = {
        {10.0f, false, false},
        {4.0f, false, false},
        {10.01f, false, true},
        {10.1f, true, true}, // zoomed on the way in: the zoom is not toggled off

    };
    SpawnDuelRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SCOPED_TRACE(c.zoomedBefore);
        AICharacter* deer = Hunt({0.0f, 0.0f, c.distance});
        EXPECT_EQ(Vector3::Distance(Position(), Origin()) > 0.0f, c.walks) << "the first step";
        EXPECT_EQ(TheGun().Zooming, !c.walks);
        TheGun().Zooming = TheGun().Zooming || c.zoomedBefore;
        Frames(1);
        EXPECT_TRUE(TheGun().Zooming) << "zoomed from the first step within 10 on";
        EXPECT_TRUE(RunUntil([&] { return Rival().AimRunning(); }, 1.6f)) << "it aims after settling";
        Frames(60);
        Vector3 flat = Flat(deer->transform()->position() - Position());
        EXPECT_GT(Vector3::Dot(rig_->transform()->forward(), flat.normalized()), 0.99f) << "body on target";
        engine::Transform* eye = Controller().FPSmain->transform();
        Vector3 aimPoint = deer->transform()->position() + Rival().targetOffset;
        EXPECT_LT(Vector3::Angle(eye->forward(), aimPoint - eye->position()), 5.0f) << "eye on the aim point";
        Rival().SetEnabled(false);
        engine::Object::DestroyImmediate(deer->gameObject());
        TheGun().Zooming = false;
    }
}

TEST_F(FPSAIControllerTest, ATargetThatMovesAwayAgainStopsTheAimAndTheRivalWalks) {
    SpawnDuelRig();
    AICharacter* deer = Hunt({0.0f, 0.0f, 6.0f});
    ASSERT_TRUE(RunUntil([&] { return Rival().AimRunning(); }, 1.6f));
    deer->transform()->SetPosition(Position() + Vector3{0.0f, 0.0f, 30.0f});
    // The chase notices after its current wait.
    ASSERT_TRUE(RunUntil([&] { return !Rival().AimRunning(); }, 1.6f));
    Vector3 before = Position();
    Frames(10);
    EXPECT_NEAR(Vector3::Distance(before, Position()), 10 * 0.2f, 1e-3f);
}

// ---- shots ------------------------------------------------------------------------------------

TEST_F(FPSAIControllerTest, TheFirstShotWaitsForTheReactionDelayAndShotsKeepTheCooldown) {
    SpawnDuelRig();
    // The rival's own timing across several shots: the turn switch, which ends a turn on its first
    // shot, stays out of the way.
    turns_->matchOver = true;
    SetPlaying(true);
    Frames(150); // past the first cooldown from time 0, so that only the reaction delay holds back
    Hunt({0.0f, 0.0f, 8.0f});
    ShotLog log = RecordShots(10.0f);

    float seen = Rival().targetSeenTime;
    ASSERT_GT(seen, 0.0f) << "the rival was aimed at its target";
    ASSERT_GE(log.attempts.size(), 3u);
    EXPECT_GT(log.attempts.front() - seen, Rival().reactionDelay);
    for (std::size_t i = 1; i < log.attempts.size(); ++i) {
        EXPECT_GE(log.attempts[i] - log.attempts[i - 1], Rival().fireCooldown - 1e-4f);
    }
    EXPECT_FALSE(log.shots.empty()) << "the rig's own gun fired";
    for (float shot : log.shots) {
        EXPECT_NE(std::find(log.attempts.begin(), log.attempts.end(), shot), log.attempts.end())
            << "the gun fires only on the rival's attempts";
    }
}

TEST_F(FPSAIControllerTest, ItsHitsTakeThePlayersShotRoadAndScoreForTheRival) {
    SpawnDuelRig();
    SetPlaying(true);
    AICharacter* deer = Hunt({0.0f, 0.0f, 8.0f});
    deer->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f)); // facing the rig
    // This turn's aim offset falls on the chest.
    for (KorvelScripts::BodyPart* zone :
         deer->gameObject()->GetComponentsInChildren<KorvelScripts::BodyPart>()) {
        if (zone->gameObject()->name() == "Chest") {
            Rival().targetOffset =
                zone->GetComponent<engine::Collider>()->bounds().center - deer->transform()->position();
        }
    }
    ShotLog log = RecordShots(6.0f);
    ASSERT_FALSE(log.shots.empty());
    EXPECT_LT(deer->currentHealth, deer->maxHealth);
    EXPECT_FLOAT_EQ(turns_->aiScore, 60.0f * static_cast<float>(log.shots.size()))
        << "every shot a chest hit";
    EXPECT_EQ(turns_->playerScore, 0.0f);
}

TEST_F(FPSAIControllerTest, ASecondTurnUnzoomsDropsTheTargetAndShootsWithoutTheReactionDelay) {
    SpawnDuelRig();
    // The rival's own timing across several shots: the turn switch, which ends a turn on its first
    // shot, stays out of the way.
    turns_->matchOver = true;
    SetPlaying(true);
    AICharacter* deer = Hunt({0.0f, 0.0f, 8.0f});
    ASSERT_FALSE(RecordShots(5.0f).attempts.empty());
    ASSERT_TRUE(TheGun().Zooming);
    float seen = Rival().targetSeenTime;
    float lastAttempt = Rival().lastFireTime;

    // The player's turn, then the rival's again with the creature out of reach for a moment.
    Rival().SetEnabled(false);
    Frames(60);
    deer->transform()->SetPosition(Position() + Vector3{0.0f, 0.0f, 200.0f});
    Rival().SetEnabled(true);
    EXPECT_FALSE(TheGun().Zooming) << "enabling unzooms the gun";
    EXPECT_TRUE(Target() == nullptr);
    EXPECT_EQ(Rival().state, State::Wandering);
    EXPECT_EQ(Rival().lastFireTime, lastAttempt) << "the cooldown carries over";

    deer->transform()->SetPosition(Position() + Vector3{0.0f, 0.0f, 8.0f});
    ShotLog log = RecordShots(5.0f);
    EXPECT_EQ(Target(), deer->transform());
    ASSERT_FALSE(log.attempts.empty()) << "the rival shoots on its second turn";
    EXPECT_EQ(Rival().targetSeenTime, seen) << "the first aimed moment of the duel is kept";
}

TEST_F(FPSAIControllerTest, DisablingStopsEveryRoutineAndKeepsStateTargetAndTimers) {
    SpawnDuelRig();
    AICharacter* deer = Hunt({0.0f, 0.0f, 6.0f});
    ASSERT_TRUE(RunUntil([&] { return Rival().AimRunning(); }, 1.6f));
    float wanderTimer = Rival().wanderTimer;

    Rival().SetEnabled(false);
    EXPECT_FALSE(Rival().DecisionLoopHeld());
    EXPECT_FALSE(Rival().ChaseRunning());
    EXPECT_FALSE(Rival().AimRunning());
    EXPECT_EQ(Rival().state, State::Chasing);
    EXPECT_EQ(Target(), deer->transform());
    EXPECT_EQ(Rival().wanderTimer, wanderTimer);

    // Nothing moves the rig or its eye any more, even with the creature walking round it.
    deer->transform()->SetPosition(Position() + Vector3{-5.0f, 0.0f, 0.0f});
    Vector3 at = Position();
    Quaternion facing = rig_->transform()->rotation();
    Quaternion eye = Controller().FPSmain->transform()->rotation();
    Frames(120);
    EXPECT_EQ(Position(), at);
    EXPECT_EQ(rig_->transform()->rotation(), facing);
    EXPECT_EQ(Controller().FPSmain->transform()->rotation(), eye);
}

TEST_F(FPSAIControllerTest, SwitchingActiveOffEndsTheLoopUntilADisableClearsIt) {
    SpawnDuelRig();
    Rival().active = false;
    Frames(30); // the loop ends at its next tick
    EXPECT_TRUE(Rival().DecisionLoopHeld()) << "an ended loop keeps its handle";
    Rival().active = true;
    Vector3 at = Position();
    Frames(60);
    EXPECT_EQ(Flat(Position()), Flat(at)) << "switching active back on restarts nothing";

    Rival().SetEnabled(false);
    Rival().SetEnabled(true);
    Frames(120);
    EXPECT_GT(Vector3::Distance(Flat(Position()), Flat(at)), 0.5f) << "a new turn wanders again";
}

TEST_F(FPSAIControllerTest, ATargetDestroyedDuringTheChaseEndsIt) {
    SpawnDuelRig();
    AICharacter* deer = Hunt({0.0f, 0.0f, 40.0f});
    Frames(5);
    ASSERT_EQ(Rival().state, State::Chasing);
    engine::Object::Destroy(deer->gameObject());
    Frames(2);
    EXPECT_EQ(Rival().state, State::Searching);
    EXPECT_FALSE(Rival().ChaseRunning());
    EXPECT_TRUE(RunUntil([&] { return Rival().state == State::Wandering; }, 0.4f));
}

TEST_F(FPSAIControllerTest, WithoutAGunItStillAimsAndCountsItsAttempts) {
    struct Case {
        const char* what;
        bool noCurrentGun;
        bool noSwitcher;
    };
    const Case cases[] = {{"no current gun", true, false}, {"no weapon switcher", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpawnDuelRig();
        SetPlaying(true);
        Frames(90);
        HoldAtOrigin();
        Gun& gun = TheGun();
        float fired = gun.timefire;
        if (c.noCurrentGun) {
            Switcher().CurrentGun.reset();
        }
        if (c.noSwitcher) {
            Rival().gunHandle.reset();
        }
        AICharacter* deer = Creature({0.0f, 0.0f, 6.0f});
        Rival().SetEnabled(true);
        Frames(300);
        EXPECT_GT(Rival().lastFireTime, 0.0f) << "attempts are stamped";
        EXPECT_FALSE(gun.Zooming);
        EXPECT_EQ(gun.timefire, fired) << "nothing fired";
        engine::Object::DestroyImmediate(rig_.get());
        engine::Object::DestroyImmediate(deer->gameObject());
    }
}

} // namespace
} // namespace hunt::test
