/*
 * Runs tutorials on simulated time and compares the journal of their events with the expected
 * order and moments. MakeTutorial attaches listeners to each point; the frames that follow show
 * and hide the points, while PerformAction stands for the player's input and moves the tutorial
 * on. Whether a tutorial starts depends on shared state: the play count, the completed flags and
 * the device flag. The second fixture adds an enabler that picks between two such tutorials by the
 * selected level set.
 */
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/TutorialEnabler.h"
#include "levels/TutorialHandler.h"
#include "services/AdsManager.h"
#include "tests/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

// One row of a test's tutorial. Delay runs from the moment the point becomes current, and lifeTime
// from when it is shown, both in seconds.
struct PointSpec {
    std::string name;
    float delay;
    float lifeTime;
    bool waitForInput;
};

// A tutorial object with its points, each point's events written to a journal with the game time.
class TutorialTest : public hunt::test::FrameworkFixture {
protected:
    struct Entry {
        std::string what;
        float at;
    };

    TutorialTest() {
        // The manager is a shared instance, so its counters are reset here rather than taken as
        // fresh.
        mainManager_ = SO_MainManager::Instance();
        mainManager_->gamePlayCount = 0;
        mainManager_->isTutorialCompleted = false;
        AdsManager::isLowEndDevice = false;
    }
    // The flag is static and outlives the fixture; left set, it would reach the tests that follow.
    ~TutorialTest() override { AdsManager::isLowEndDevice = false; }

    // Points are added after the component but before any frame runs, so tests can also set the
    // handler's options on the returned pointer before it starts.
    TutorialHandler* MakeTutorial(const std::vector<PointSpec>& points, bool active = true) {
        GameObject* go = GameObject::Create("Tutorial");
        go->SetActive(active);
        auto* tutorial = go->AddComponent<TutorialHandler>();
        for (const PointSpec& row : points) {
            TutorialPoint& point = tutorial->tutorialPoints.emplace_back();
            point.Name = row.name;
            point.Delay = row.delay;
            point.LifeTime = row.lifeTime;
            point.WaitForInput = row.waitForInput;
            // The listeners run long after this call, when the caller's list of rows is gone, so
            // they capture their own copy of the name.
            const std::string name = row.name;
            point.StartCallEvents.AddListener([this, name] { Note(name + " shown"); });
            point.EndCallEvents.AddListener([this, name] { Note(name + " hidden"); });
            point.OnReceiveInputEvents.AddListener([this, name] { Note(name + " input"); });
        }
        // Follows the tutorial made last; an earlier one is no longer tracked.
        tutorialObject_ = go;
        return tutorial;
    }

    void Note(const std::string& what) { journal_.push_back({what, engine::Time::time()}); }

    std::vector<std::string> Whats() const {
        std::vector<std::string> out;
        for (const Entry& e : journal_) {
            out.push_back(e.what);
        }
        return out;
    }

    // Gives the time of the first matching entry, or -1 if there is none, which is outside the
    // range of any expected time.
    float At(const std::string& what) const {
        for (const Entry& e : journal_) {
            if (e.what == what) {
                return e.at;
            }
        }
        return -1.0f;
    }

    // The reference turns false when the object is destroyed, so this is safe to ask after the
    // tutorial has removed itself.
    bool TutorialAlive() const { return static_cast<bool>(tutorialObject_); }

    SO_MainManager* mainManager_ = nullptr;
    engine::Ref<GameObject> tutorialObject_;
    std::vector<Entry> journal_;
};

TEST_F(TutorialTest, PointsShowAndHideOnTheirTimingsThenTheTutorialCompletes) {
    // The times add up: shown at 1, hidden at 1 + 3 = 4, the next shown at 4.5 and hidden at 5.5.
    // Each wait ends on a frame, so lateness accumulates and the tolerance grows from 3 to 8
    // frames.
    MakeTutorial({{"move", 1.0f, 3.0f, false}, {"aim", 0.5f, 1.0f, false}});
    Seconds(7.0f);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"move shown", "move hidden", "aim shown", "aim hidden"}));
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(At("move shown"), 1.0f, 3 * frame);
    EXPECT_NEAR(At("move hidden"), 4.0f, 5 * frame);
    EXPECT_NEAR(At("aim shown"), 4.5f, 6 * frame);
    EXPECT_NEAR(At("aim hidden"), 5.5f, 8 * frame);
    // Not the final tutorial: the preference is written but the whole tutorial is not done.
    EXPECT_FALSE(TutorialAlive());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TutCompleted", 0), 1);
    EXPECT_FALSE(mainManager_->isTutorialCompleted);
}

TEST_F(TutorialTest, AWaitingPointStaysUntilInputThenMovesOn) {
    TutorialHandler* tutorial = MakeTutorial({{"fire", 0.0f, 1.0f, true}, {"zoom", 0.5f, 1.0f, false}});
    Seconds(5.0f);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"fire shown", "fire hidden"}));
    // The point was hidden after its one second of life, yet it stays current: its end does not
    // advance a point that waits for input.
    EXPECT_EQ(tutorial->TutorialPointIndex(), 0);
    tutorial->PerformAction();
    EXPECT_EQ(tutorial->TutorialPointIndex(), 1);
    // Past the 0.5 s delay of the second point but well before its life ends at 1.5 s.
    Seconds(0.6f);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"fire shown", "fire hidden", "fire input", "zoom shown"}));
}

TEST_F(TutorialTest, InputDuringAPointsLifeCancelsItsHideSoNoPointIsSkipped) {
    TutorialHandler* tutorial = MakeTutorial(
        {{"look", 0.0f, 2.0f, false}, {"walk", 0.5f, 3.0f, false}, {"shoot", 0.0f, 1.0f, false}});
    // Half of the first point's life. Input now hides it, and the second point is due 0.5 s later,
    // at 1.5 s, with its life running to 4.5 s.
    Seconds(1.0f);
    tutorial->PerformAction();
    // The look point's own hide at 2 s no longer moves the tutorial on: walk stays its full life.
    Seconds(3.0f);
    EXPECT_EQ(tutorial->TutorialPointIndex(), 1);
    EXPECT_EQ(Whats(), (std::vector<std::string>{"look shown", "look hidden", "look input", "walk shown"}));
    // At 5 s the second point has ended, and the third, having no delay, is already shown.
    Seconds(1.0f);
    EXPECT_EQ(tutorial->TutorialPointIndex(), 2);
    EXPECT_EQ(Whats().back(), "shoot shown");
}

TEST_F(TutorialTest, InputBeforeAPointShowsCancelsItsShow) {
    TutorialHandler* tutorial = MakeTutorial({{"first", 1.0f, 1.0f, false}, {"second", 2.0f, 1.0f, true}});
    Frames(2);
    tutorial->PerformAction();
    // About 1.5 s in, the first point's show at 1 s would have happened and the second's, at about
    // 2 s, would not. There is no hidden entry either, as nothing was on screen.
    Seconds(1.5f);
    // The first point never showed and the second waits its own delay.
    EXPECT_EQ(Whats(), (std::vector<std::string>{"first input"}));
    Seconds(1.0f);
    EXPECT_EQ(Whats().back(), "second shown");
}

TEST_F(TutorialTest, AHeldTriggerAdvancesOnePointPerFrameAndTheFinalTutorialMarksItDone) {
    TutorialHandler* tutorial =
        MakeTutorial({{"a", 0.0f, 5.0f, true}, {"b", 0.0f, 5.0f, true}, {"c", 0.0f, 5.0f, true}});
    // Set before the first frame; it makes the end of this tutorial count as the end of them all.
    tutorial->isFinalTutorial = true;
    Frames(1);
    // Three calls in three frames for three points: the index must rise by one each time, and the
    // object lives until the last point is passed.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(TutorialAlive());
        EXPECT_EQ(tutorial->TutorialPointIndex(), frame);
        tutorial->PerformAction();
        Frames(1);
    }
    EXPECT_FALSE(TutorialAlive());
    EXPECT_TRUE(mainManager_->isTutorialCompleted);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TutCompleted", 0), 1);

    // A later tutorial does nothing once the whole tutorial is done.
    journal_.clear();
    // From here TutorialAlive follows this new object, so the last check says that it stays idle
    // without being destroyed.
    TutorialHandler* later = MakeTutorial({{"late", 0.0f, 1.0f, false}});
    Seconds(2.0f);
    later->PerformAction();
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(TutorialAlive());
}

TEST_F(TutorialTest, StartsOnlyWithinItsPlays) {
    struct Case {
        bool onceOnly;
        int lifes;
        int plays;
        bool starts;
    };
    // The limit is inclusive: with 3 lifes the tutorial starts at 3 plays and not at 4. With the
    // once-only flag it starts at 0 plays alone, whatever the lifes.
    const Case cases[] = {
        {false, 3, 0, true}, {false, 3, 3, true}, {false, 3, 4, false},
        {true, 3, 0, true},  {true, 3, 1, false},
    };
    for (const Case& c : cases) {
        journal_.clear();
        mainManager_->gamePlayCount = c.plays;
        // The point waits for input, so the tutorial cannot finish and destroy itself before the
        // case removes it below.
        TutorialHandler* tutorial = MakeTutorial({{"p", 0.0f, 1.0f, true}});
        tutorial->showTutorialOnceOnly = c.onceOnly;
        tutorial->lifes = c.lifes;
        Seconds(0.2f);
        EXPECT_EQ(!journal_.empty(), c.starts) << c.onceOnly << " " << c.lifes << " " << c.plays;
        GameObject::Destroy(tutorialObject_.get());
        Frames(1);
    }
}

TEST_F(TutorialTest, AnInactiveOrEmptyTutorialDoesNothing) {
    TutorialHandler* empty = MakeTutorial({});
    Seconds(0.5f);
    // Having no points does not count as completing, so the object is not removed.
    EXPECT_TRUE(TutorialAlive());
    EXPECT_EQ(empty->tutorialPointsCount, 0);

    TutorialHandler* hidden = MakeTutorial({{"p", 0.0f, 1.0f, false}}, /*active=*/false);
    // Input sent to an inactive tutorial must not move the index or write to the journal.
    hidden->PerformAction();
    Seconds(0.5f);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(hidden->TutorialPointIndex(), 0);
}

TEST_F(TutorialTest, DeactivatingTheTutorialEndsItsPendingSteps) {
    MakeTutorial({{"p", 1.0f, 1.0f, false}});
    // Two frames let the first delay begin, so there is a pending step for the deactivation to
    // end.
    Frames(2);
    tutorialObject_->SetActive(false);
    Seconds(1.5f);
    tutorialObject_->SetActive(true);
    // Activating it again does not restart the delay: three seconds would cover the point's whole
    // 1 s wait and 1 s life.
    Seconds(3.0f);
    EXPECT_TRUE(journal_.empty());
}

// The enabler of a level scene with the tutorials of the two level sets.
class TutorialEnablerTest : public TutorialTest {
protected:
    // Both tutorials start active, and the enabler chooses once frames run, so tests select the
    // set after this call and before the first frame. The inherited tutorialObject_ follows the
    // adventure tutorial alone.
    TutorialEnabler* MakeEnabler() {
        clubHunt_ = engine::Resources::Add("TutClubHunt", std::make_unique<SO_Levels>());
        adventure_ = engine::Resources::Add("TutAdventure", std::make_unique<SO_Levels>());
        clubTutorial_ = MakeTutorial({{"club", 0.0f, 1.0f, true}});
        adventureTutorial_ = MakeTutorial({{"adventure", 0.0f, 1.0f, true}});
        auto* enabler = GameObject::Create("TutorialEnabler")->AddComponent<TutorialEnabler>();
        enabler->TutorialClubHunt = clubTutorial_->gameObject();
        enabler->TutorialAdventure = adventureTutorial_->gameObject();
        enabler->SoClubHuntLevels = clubHunt_;
        enabler->SoAdventureLevels = adventure_;
        enabler->soMainManager = mainManager_;
        return enabler;
    }

    SO_Levels* clubHunt_ = nullptr;
    SO_Levels* adventure_ = nullptr;
    TutorialHandler* clubTutorial_ = nullptr;
    TutorialHandler* adventureTutorial_ = nullptr;
};

TEST_F(TutorialEnablerTest, ShowsOnlyTheSelectedSetsTutorial) {
    MakeEnabler();
    mainManager_->SelectedSoLevels = adventure_;
    Seconds(0.2f);
    EXPECT_FALSE(clubTutorial_->gameObject()->activeSelf());
    EXPECT_TRUE(adventureTutorial_->gameObject()->activeSelf());
    // The other tutorial's point has no delay, so it would be in the journal too had it been
    // turned off late.
    EXPECT_EQ(Whats(), (std::vector<std::string>{"adventure shown"}));
}

TEST_F(TutorialEnablerTest, ShowControlsShowsTheSelectedSetsTutorialAndMovesItOn) {
    TutorialEnabler* enabler = MakeEnabler();
    mainManager_->SelectedSoLevels = clubHunt_;
    Frames(1);
    enabler->ShowControls();
    // The index moves from 0 to 1, past the single point. No frame has run since, so the object is
    // still there and active.
    EXPECT_EQ(clubTutorial_->TutorialPointIndex(), 1);
    EXPECT_TRUE(clubTutorial_->gameObject()->activeSelf());
}

TEST_F(TutorialEnablerTest, ACompletedTutorialOrALowEndDeviceRemovesEveryTutorial) {
    for (bool lowEnd : {false, true}) {
        // One cause at a time: first the preference with a capable device, then the device flag
        // with the preference cleared.
        engine::PlayerPrefs::SetInt("TutCompleted", lowEnd ? 0 : 1);
        AdsManager::isLowEndDevice = lowEnd;
        MakeEnabler();
        // References are taken before the frames run, since the handler pointers cannot tell that
        // their objects were destroyed.
        engine::Ref<GameObject> club = clubTutorial_->gameObject();
        engine::Ref<GameObject> adventure = adventureTutorial_->gameObject();
        mainManager_->SelectedSoLevels = clubHunt_;
        Frames(2);
        EXPECT_FALSE(club) << lowEnd;
        EXPECT_FALSE(adventure) << lowEnd;
    }
}

} // namespace
