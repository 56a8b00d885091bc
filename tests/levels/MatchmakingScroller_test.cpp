/*
 * Plays the rival search frame by frame and measures its countdown, its scrolling column and the
 * slot it stops on. Activating the panel starts the search, so a test that changes a setting or
 * the slots does it before that. From there the column scrolls at full speed while the header
 * counts down, a winner is drawn, the column slows to rest and the panel turns itself off. Tests
 * wait on the scroller's own flags, matchFound and isScrolling, to split the run into these
 * phases.
 */
#include "levels/MatchmakingScroller.h"

#include "content/scenes/DuelPanels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using KorvelScripts::MatchmakingScroller;

// TimeUntil turns frame counts into seconds with this, so it has to equal the step that Frames(1)
// advances.
constexpr float kFrame = 1.0f / 60.0f;

// The content's matchmaking panel with its ten rival slots, alone in a scene.
class MatchmakingScrollerTest : public EngineFixture {
protected:
    MatchmakingScrollerTest() {
        panel_ = content::scenes::DuelPanels::BuildMatchmaking();
        scroller_ = panel_->GetComponent<MatchmakingScroller>();
    }

    engine::Transform& Column() const { return *scroller_->content->transform(); }
    // The header is found by position, as the panel's second child, so reordering the panel's
    // children breaks this lookup.
    std::string Header() const {
        return panel_->transform()->GetChild(1)->gameObject()->GetComponent<engine::Text>()->text();
    }
    // How far `slot` sits from the middle of the window, vertically, in the column's units.
    float OffCentre(engine::Transform& slot) const {
        return Column().InverseTransformPoint(slot.position()).y -
               Column().InverseTransformPoint(scroller_->maskArea->transform()->position()).y;
    }
    // Runs frames until `done` holds; the game time it took.
    template <class Done>
    float TimeUntil(Done done, float limit) {
        int frames = 0;
        while (!done() && frames < static_cast<int>(limit / kFrame)) {
            Frames(1);
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }

    engine::Ref<GameObject> panel_;
    engine::Ref<MatchmakingScroller> scroller_;
};

TEST_F(MatchmakingScrollerTest, TheCountdownReadsFromFiveToZeroAndZeroInItsLastSecond) {
    panel_->SetActive(true);
    std::vector<std::string> shown;
    // Five seconds of frames and five more, so the change to the last reading falls inside the
    // loop.
    for (int frame = 0; frame < 5 * 60 + 5; ++frame) {
        Frames(1);
        // A reading is stored when it differs from the one before, so the list shows the order of
        // changes; a skipped second or a jump back would alter it.
        if (shown.empty() || shown.back() != Header()) {
            shown.push_back(Header());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:05", "00:04", "00:03", "00:02", "00:01", "00:00"}));
}

TEST_F(MatchmakingScrollerTest, TheSeededWinnerComesToRestExactlyInTheWindow) {
    for (int seed : {3, 11, 2026}) {
        SCOPED_TRACE(seed);
        // The first seed uses the fixture's panel. The later ones need a fresh panel, since the
        // earlier one has already run its search.
        if (seed != 3) {
            panel_ = content::scenes::DuelPanels::BuildMatchmaking();
            scroller_ = panel_->GetComponent<MatchmakingScroller>();
        }
        // Seeding, drawing and seeding again predicts the scroller's draw. This holds as long as
        // the scroller's first random call after activation is the same draw from 0 to 9.
        engine::Random::InitState(seed);
        const int predicted = engine::Random::Range(0, 10);
        engine::Random::InitState(seed);
        panel_->SetActive(true);
        TimeUntil([this] { return scroller_->matchFound; }, 6.0f);
        ASSERT_TRUE(scroller_->matchFound);
        // The winner is drawn among the column's children as they stand at that moment.
        engine::Ref<engine::Transform> winner = Column().GetChild(predicted);
        TimeUntil([this] { return !scroller_->isScrolling; }, 4.0f);
        // The slot is measured after a further 0.6 s, when it should have settled, not on the
        // frame the scrolling flag drops.
        Seconds(0.6f);
        EXPECT_NEAR(OffCentre(*winner), 0.0f, 1e-3f) << winner->gameObject()->name();
        for (int i = 0; i < Column().childCount(); ++i) {
            if (Column().GetChild(i) != winner.get()) {
                EXPECT_GT(std::abs(OffCentre(*Column().GetChild(i))), 100.0f) << "one slot in the window";
            }
        }
    }
}

TEST_F(MatchmakingScrollerTest, TheSlowDownTakesTheSpeedOverTheDeceleration) {
    // Both rows imply a starting speed of 150 units per second: 50 × 3 and 100 × 1.5.
    const struct {
        float deceleration;
        float seconds;
    } cases[] = {{50.0f, 3.0f}, {100.0f, 1.5f}};
    for (const auto& c : cases) {
        panel_ = content::scenes::DuelPanels::BuildMatchmaking();
        scroller_ = panel_->GetComponent<MatchmakingScroller>();
        scroller_->deceleration = c.deceleration;
        panel_->SetActive(true);
        TimeUntil([this] { return scroller_->matchFound; }, 6.0f);
        // Counting restarts at the moment the match is found, so the slow-down is timed without
        // the countdown. The tolerance of 2.5 frames is about 0.04 s.
        float slowing = TimeUntil([this] { return !scroller_->isScrolling; }, 5.0f);
        EXPECT_NEAR(slowing, c.seconds, 2.5f * kFrame) << c.deceleration;
        EXPECT_FLOAT_EQ(scroller_->scrollSpeed, 0.0f);
        panel_->SetActive(false);
    }
}

TEST_F(MatchmakingScrollerTest, TheWholeSearchTakesTenAndAHalfSecondsThenThePanelCloses) {
    panel_->SetActive(true);
    // The countdown takes the first five seconds, which leaves 5.5 s for the rest. A panel that
    // never closes comes back as about 15 s and fails the check.
    float seconds = TimeUntil([this] { return !panel_->activeSelf(); }, 15.0f);
    EXPECT_NEAR(seconds, 10.5f, 0.1f);
}

TEST_F(MatchmakingScrollerTest, SlotsLeavingTheTopComeRoundBelowTheLowestInOrder) {
    panel_->SetActive(true);
    Seconds(4.0f); // 600 units: every slot has come round at least once
    std::vector<float> heights;
    for (int i = 0; i < Column().childCount(); ++i) {
        heights.push_back(Column().GetChild(i)->GetComponent<RectTransform>()->anchoredPosition().y);
    }
    ASSERT_EQ(heights.size(), 10U);
    // Half the window plus half a slot is the height at which a slot's centre has just carried it
    // out of sight; beyond that it should have come round.
    const float top = scroller_->maskArea->rect().height * 0.5f + scroller_->itemHeight * 0.5f;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        EXPECT_LE(heights[i], top) << i;
        if (i > 0) {
            // The children run from the top of the column down, one slot and gap apart.
            EXPECT_NEAR(heights[i - 1] - heights[i], scroller_->itemHeight + scroller_->spacing, 0.01f) << i;
        }
    }
}

TEST_F(MatchmakingScrollerTest, AnEmptyColumnFindsNoRivalAndThePanelStays) {
    // The loop waits for childCount to fall and no frame runs inside it, so the slots must be
    // destroyed at once.
    while (Column().childCount() > 0) {
        engine::Object::DestroyImmediate(Column().GetChild(0)->gameObject());
    }
    panel_->SetActive(true);
    // Longer than the 10.5 s of a full search, so the panel has had time to close if it were going
    // to.
    Seconds(12.0f);
    EXPECT_FALSE(scroller_->matchFound);
    EXPECT_TRUE(panel_->activeSelf());
}

} // namespace
} // namespace hunt::test
