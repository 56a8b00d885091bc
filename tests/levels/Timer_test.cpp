/*
 * Checks the level clock from its text format to the failure it causes. The time left is a static
 * value of Timer that loading a level fills from setup_, so tests can read it or shorten it
 * directly. It runs down once the briefing is closed, and then just for a timed level outside a
 * duel. Failures are counted through the level's logged event.
 */
#include "tests/levels/LevelSceneTest.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "levels/Timer.h"

#include <cmath>

namespace {

using namespace KorvelScripts;

class TimerTest : public hunt::test::LevelSceneTest {
protected:
    // Plays a level with half a second on the clock for a whole second.
    void PlayPastTheTime(bool timeBased, const char* gameType) {
        engine::PlayerPrefs::SetString("GameType", gameType);
        setup_.timeBased = timeBased;
        setup_.totalTime = 0.5f;
        LoadLevel();
        CloseBriefing();
        Seconds(1.0f);
    }
};

// Splits the time as FormatTime expects it: 125 s becomes 2 minutes and 5 seconds.
std::string Shown(float secondsLeft) {
    return Timer::FormatTime(std::floor(secondsLeft / 60.0f), std::fmod(secondsLeft, 60.0f));
}

TEST(TimerFormat, ShowsMinutesAndRoundedSecondsCarryingARoundedMinute) {
    // 59.6 s arrives as 0 minutes and 59.6 seconds; the seconds round to 60 and must carry to
    // 01:00, not show 00:60. Half a second rounds up, and minutes may grow past two digits.
    const std::pair<float, const char*> cases[] = {
        {125.0f, "02:05"}, {59.6f, "01:00"}, {119.7f, "02:00"}, {0.4f, "00:00"},
        {59.4f, "00:59"},  {60.0f, "01:00"}, {0.5f, "00:01"},   {6000.0f, "100:00"},
    };
    for (const auto& [left, text] : cases) {
        EXPECT_EQ(Shown(left), text) << left;
    }
}

TEST_F(TimerTest, CountsDownOnceTheBriefingClosesAndFailsOnceAtZero) {
    setup_.timeBased = true;
    setup_.totalTime = 125.0f;
    LoadLevel();
    EXPECT_FLOAT_EQ(Timer::timeLeft, 125.0f);
    EXPECT_EQ(timer_->txt, timerLabel_);
    Frames(10);
    EXPECT_FLOAT_EQ(Timer::timeLeft, 125.0f); // still in the briefing

    CloseBriefing();
    Frames(1);
    // One frame leaves about 124.98 s, and the rounded seconds still show 5.
    EXPECT_EQ(timerLabel_->text(), "02:05");

    // Shortens the clock in mid-play, which saves running two minutes of frames.
    Timer::timeLeft = 0.5f;
    Seconds(1.0f);
    EXPECT_EQ(timerLabel_->text(), "00:00");
    EXPECT_FLOAT_EQ(Timer::timeLeft, 0.0f);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Fail"), 1);
    // The clock stays at zero for another second, which must not log the failure again.
    Seconds(1.0f);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Fail"), 1);
}

TEST_F(TimerTest, StoppedCountdownKeepsItsValue) {
    setup_.timeBased = true;
    setup_.totalTime = 30.0f;
    LoadLevel();
    CloseBriefing();
    timer_->isStopped = true;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Timer::timeLeft, 30.0f);
    timer_->isStopped = false;
    Seconds(1.0f);
    // One second off the untouched 30. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(Timer::timeLeft, 29.0f, 0.05f);
}

TEST_F(TimerTest, UntimedLevelNeverFailsByTime) {
    PlayPastTheTime(false, "single");
    EXPECT_EQ(Events("ClubHunt_Levels_1_Fail"), 0);
    // The total time is loaded even for an untimed level; it is just not counted down.
    EXPECT_FLOAT_EQ(Timer::timeLeft, 0.5f);
}

TEST_F(TimerTest, DuelNeverFailsByTime) {
    // The level is timed here, so the duel's game type alone has to keep the clock still.
    PlayPastTheTime(true, "multi");
    EXPECT_EQ(Events("ClubHunt_Levels_1_Fail"), 0);
    EXPECT_FLOAT_EQ(Timer::timeLeft, 0.5f);
}

} // namespace
