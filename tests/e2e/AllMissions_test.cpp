// The scripted hunter plays every mission of every level set, each set (or each group of about ten
// missions) in its own test on a fresh data folder, so that the groups run side by side.
#include "tests/e2e/ScriptedHunter.h"

#include "ai/AICharacter.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/Timer.h"

#include <gtest/gtest.h>

#include <string>

namespace hunt::test {
namespace {

using namespace KorvelScripts;

// Adds one loop to the scripted hunter. GoogleTest builds a new fixture object for each test, so
// bank, progress and event counts carry over between the missions of one range but not from one
// test to the next.
class AllMissions : public ScriptedHunter {
protected:
    // Plays missions `first` to `last` of `set` in order; each passes, pays its reward and raises the
    // set's passed count.
    void PlayEvery(const std::string& set, int first, int last) {
        // Both ends are included, so (11, 17) plays seven missions. Numbers start at 1 and the
        // level list at 0: mission 11 is entry 10.
        for (int number = first; number <= last; ++number) {
            // Names the mission in every failure reported from this pass of the loop, for example
            // "ClubHunt_Levels 4".
            SCOPED_TRACE(set + " " + std::to_string(number));
            // A mission that does not start ends the whole range, because the missions after it
            // would be judged on unknown progress.
            ASSERT_TRUE(Begin(set, number));
            const SO_Level& level = *Set().SoLevels.at(static_cast<std::size_t>(number - 1));
            // Read before the hunt, since earlier missions of the range have already paid into the
            // same bank.
            int coins = State().MoneyInBank;
            // The pass reward plus a share for each animal of the level: with a reward of 100,
            // three animals and 20 per animal, the bank must grow by 160.
            int reward = State().GetLevelPassRewardValue() +
                         level.TotalAnimalsCount() * State().GetSingleAnimalHuntRewardValue();
            // A timed mission gets five seconds more than its countdown, so 60 becomes 65 and the
            // level's own clock can end it before the hunter's budget does.
            Outcome outcome = Hunt(level.TimeBased ? level.TotalTime + 5.0f : 300.0f);
            std::printf("[mission] %s %d: %s in %.1f s of play\n", set.c_str(), number,
                        outcome.passed ? "passed" : (outcome.ended ? "failed" : "not finished"),
                        outcome.seconds);
            // Pushes the line out at once, so the log shows the last finished mission even if a
            // later one hangs or crashes.
            std::fflush(stdout);
            // An expectation, not an assertion: a lost mission is reported and the next one is
            // still tried. Its payout checks are skipped, as nothing was earned.
            EXPECT_TRUE(outcome.passed);
            if (outcome.passed) {
                EXPECT_EQ(State().MoneyInBank, coins + reward);
                // At least, not equal, so a count that is already further on passes too.
                EXPECT_GE(Set().levelsPassed, number);
                // Exactly one event, so a clear reported twice fails as surely as one that is
                // missing.
                EXPECT_EQ(Events(set + "_" + std::to_string(number) + "_Clear"), 1);
            }
        }
    }
};

TEST_F(AllMissions, ClubHunt1To10) {
    PlayEvery("ClubHunt_Levels", 1, 10);
}
// Starts at mission 11 without the first ten having been played in this test, so the group does
// not depend on the one above.
TEST_F(AllMissions, ClubHunt11To17) {
    PlayEvery("ClubHunt_Levels", 11, 17);
}
TEST_F(AllMissions, ClubHunt18To24) {
    PlayEvery("ClubHunt_Levels", 18, 24);
}
TEST_F(AllMissions, ClubHunt25To27) {
    PlayEvery("ClubHunt_Levels", 25, 27);
}
TEST_F(AllMissions, ClubHunt28To30) {
    PlayEvery("ClubHunt_Levels", 28, 30);
}
TEST_F(AllMissions, Adventure1To10) {
    PlayEvery("Adventure_Levels", 1, 10);
}
TEST_F(AllMissions, Adventure11To15) {
    PlayEvery("Adventure_Levels", 11, 15);
}
TEST_F(AllMissions, Adventure16To20) {
    PlayEvery("Adventure_Levels", 16, 20);
}
TEST_F(AllMissions, BirdHunt1To10) {
    PlayEvery("BirdHunt_Levels", 1, 10);
}
TEST_F(AllMissions, BirdHunt11To15) {
    PlayEvery("BirdHunt_Levels", 11, 15);
}
TEST_F(AllMissions, BirdHunt16To20) {
    PlayEvery("BirdHunt_Levels", 16, 20);
}
TEST_F(AllMissions, Christmas1To10) {
    PlayEvery("Christmas_Levels", 1, 10);
}
TEST_F(AllMissions, Christmas11To15) {
    PlayEvery("Christmas_Levels", 11, 15);
}
TEST_F(AllMissions, Christmas16To20) {
    PlayEvery("Christmas_Levels", 16, 20);
}
TEST_F(AllMissions, DinoHunt1To13) {
    PlayEvery("DinoHunt_Levels", 1, 13);
}
TEST_F(AllMissions, DinoHunt14To19) {
    PlayEvery("DinoHunt_Levels", 14, 19);
}
TEST_F(AllMissions, DinoHunt20To25) {
    PlayEvery("DinoHunt_Levels", 20, 25);
}
TEST_F(AllMissions, ProHunt1To10) {
    PlayEvery("ProHunt_Levels", 1, 10);
}
TEST_F(AllMissions, ProHunt11To15) {
    PlayEvery("ProHunt_Levels", 11, 15);
}
TEST_F(AllMissions, ProHunt16To20) {
    PlayEvery("ProHunt_Levels", 16, 20);
}
// This set and the three after it hold one kind of animal each and are short enough to run whole.
TEST_F(AllMissions, ProHuntBear) {
    PlayEvery("ProHunt_Bear_Levels", 1, 5);
}
TEST_F(AllMissions, ProHuntLion) {
    PlayEvery("ProHunt_Lion_Levels", 1, 5);
}
TEST_F(AllMissions, ProHuntGazelle) {
    PlayEvery("ProHunt_Gazelle_Levels", 1, 5);
}
TEST_F(AllMissions, ProHuntIbex) {
    PlayEvery("ProHunt_Ibex_Levels", 1, 5);
}
TEST_F(AllMissions, MachineGun1To4) {
    PlayEvery("MachineGun_Levels", 1, 4);
}
TEST_F(AllMissions, MachineGun5To8) {
    PlayEvery("MachineGun_Levels", 5, 8);
}
TEST_F(AllMissions, MachineGun9To12) {
    PlayEvery("MachineGun_Levels", 9, 12);
}
TEST_F(AllMissions, MachineGun13To16) {
    PlayEvery("MachineGun_Levels", 13, 16);
}
TEST_F(AllMissions, MachineGun17To20) {
    PlayEvery("MachineGun_Levels", 17, 20);
}

// Mission 7 is entry 6 of the list. No shot is fired, so the countdown is left to end the level.
TEST_F(AllMissions, ATimedMissionIdledThroughFailsOutOfTime) {
    ASSERT_TRUE(Begin("BirdHunt_Levels", 7));
    const SO_Level& level = *Set().SoLevels.at(6);
    ASSERT_TRUE(level.TimeBased);
    float start = Now();
    // The hunter stands and watches, far from the creatures, until the countdown ends the level.
    ASSERT_TRUE(RunUntil([this] { return !State().TempData.IsLevelPlaying; }, level.TotalTime + 5.0f));
    // The level must last its full limit to within a second, which also rules out an early failure
    // for another reason.
    EXPECT_NEAR(Now() - start, level.TotalTime, 1.0f);
    EXPECT_FALSE(State().TempData.IsLevelPassed);
    EXPECT_EQ(Events("BirdHunt_Levels_7_Fail"), 1);
    // A failure must not count as progress, and beginning at mission 7 must not have raised the
    // count either.
    EXPECT_EQ(Set().levelsPassed, 0);
}

TEST_F(AllMissions, ShootingAProtectedAnimalFailsTheMission) {
    ASSERT_TRUE(Begin("Adventure_Levels", 2));
    AICharacter* goat = nullptr;
    for (AICharacter* creature : Creatures()) {
        // The loop has no break, so with several protected animals the last one found is the
        // target.
        if (creature->failLevelOnDeath) {
            goat = creature;
        }
    }
    ASSERT_NE(goat, nullptr);
    engine::Ref<AICharacter> kept(goat);
    // Ten shots at most, a second apart. Life is checked before each one, so the shooting stops
    // once the animal is dead.
    for (int shot = 0; shot < 10 && kept->isAlive; ++shot) {
        ShootAt(*kept);
        Seconds(1.0f);
    }
    ASSERT_FALSE(kept->isAlive);
    // The level may end some frames after the death, so the test waits for it instead of checking
    // at once.
    ASSERT_TRUE(RunUntil([this] { return !State().TempData.IsLevelPlaying; }, 5.0f));
    EXPECT_FALSE(State().TempData.IsLevelPassed);
    EXPECT_EQ(Events("Adventure_Levels_2_Fail"), 1);
}

} // namespace
} // namespace hunt::test
