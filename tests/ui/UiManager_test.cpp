/*
 * Tests the coin balance, the count-up effect on labels, canvas group switching and button actions
 * on objects built by hand instead of a loaded scene. The coin tests write the balance into the
 * shared game state, call the manager, then compare the state with the label text. Effects that
 * run over time are stepped with Frames, so a test can name the exact text expected after a given
 * frame. The button tests put listeners on the events and count or record what reaches them.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Cursor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "services/AdsManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/BtnHandler.h"
#include "ui/BtnRewardedAd.h"
#include "ui/BtnSfx.h"
#include "ui/CanvasGroupHandler.h"
#include "ui/UiCounterEffect.h"
#include "ui/UiGamePlay.h"
#include "ui/UiManager.h"

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

class UiManagerTest : public hunt::test::FrameworkFixture {
protected:
    SO_MainManager& State() { return *SO_MainManager::Instance(); }
    // The starting text matters: the manager treats a label whose text is empty as no label, so a
    // test that wants its label written must pass something non-empty.
    static engine::Text* Label(const std::string& name, const std::string& text) {
        auto* label = GameObject::Create(name)->AddComponent<engine::Text>();
        label->SetText(text);
        return label;
    }
    // A counter on its own label, stepped one frame at a time; what it showed after each frame.
    std::vector<std::string> Roll(UiCounterEffect& counter, int from, int to, int frames) {
        // The effect starts before the first frame runs, so the first entry is the text after one
        // step, not the starting number.
        counter.ShowCounterEffect(from, to);
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            shown.push_back(counter.txtTotalReward->text());
        }
        return shown;
    }
    // The listener keeps a reference to `ends`, so the caller's variable must outlive the counter.
    // The text "start" lets a test tell a roll-up that never ran from one that wrote a number.
    UiCounterEffect& Counter(float speed, int& ends) {
        auto* label = Label("Counter", "start");
        auto* counter = label->gameObject()->AddComponent<UiCounterEffect>();
        counter->countSpeed = speed;
        counter->ultCounterEndEvents.AddListener([&ends] { ++ends; });
        return *counter;
    }
};

TEST_F(UiManagerTest, CoinChangesSaturateAtTheIntRangeAndSpendWithoutALowerBound) {
    struct Case {
        int coins;
        int add;
        int expected;
    };
    // The sum stops at the int limits instead of wrapping: INT_MAX - 5 plus 10 would pass the top
    // by 5 and gives INT_MAX. Spending has no floor at zero, so 400 - 500 leaves -100.
    const Case cases[] = {{250, 100, 350},        {400, -500, -100},
                          {INT_MAX, 1, INT_MAX},  {INT_MAX - 5, 10, INT_MAX},
                          {INT_MIN, -1, INT_MIN}, {77, 0, 77}};
    engine::Text* label = Label("Coins", "0");
    for (const Case& c : cases) {
        State().MoneyInBank = c.coins;
        UiManager::Instance()->ChangeMoneyInBank(label, c.add, false);
        EXPECT_EQ(State().MoneyInBank, c.expected) << c.coins << " + " << c.add;
        EXPECT_EQ(label->text(), std::to_string(c.expected));
        // The manager remembers the balance from before the change, even when the change is 0 or
        // was cut at a limit.
        EXPECT_EQ(UiManager::Instance()->previousMoneyInBank, c.coins);
    }
}

TEST_F(UiManagerTest, ABlankOrMissingLabelWritesTheManagersOwnLabel) {
    UiManager& ui = *UiManager::Instance();
    ui.txtMoneyInBank = Label("Own", "own");
    // Blank here means empty text, not a null pointer. The label must stay empty while the
    // manager's own label takes the number; the balance then runs 10, 15, 20, 25 through the three
    // calls.
    engine::Text* blank = Label("Blank", "");
    State().MoneyInBank = 10;
    ui.ChangeMoneyInBank(blank, 5, false);
    EXPECT_EQ(blank->text(), "");
    EXPECT_EQ(ui.txtMoneyInBank->text(), "15");
    ui.ChangeMoneyInBank(nullptr, 5, false);
    EXPECT_EQ(ui.txtMoneyInBank->text(), "20");
    ui.txtMoneyInBank = nullptr;
    ui.ChangeMoneyInBank(nullptr, 5, false);
    EXPECT_EQ(State().MoneyInBank, 25) << "the coins change even with no label at all";
}

TEST_F(UiManagerTest, TheCoinChangeRollsTheLabelsCounterWhenAsked) {
    engine::Text* label = Label("Coins", "100");
    auto* counter = label->gameObject()->AddComponent<UiCounterEffect>();
    counter->countSpeed = 50.0f;
    State().MoneyInBank = 100;
    // The final number is written at once and the roll-up overwrites it from the next frame on. At
    // 50 a frame from 100 the label shows 150, 200, then 220, since 250 would overshoot; the three
    // further frames include one spare.
    UiManager::Instance()->ChangeMoneyInBank(label, 120, true);
    EXPECT_EQ(label->text(), "220");
    Frames(1);
    EXPECT_EQ(label->text(), "150");
    Frames(3);
    EXPECT_EQ(label->text(), "220");
}

TEST_F(UiManagerTest, ItsFirstFrameFreesTheCursorAndDropsTheCrossbow) {
    // Both values start as the opposite of what is expected, so the checks pass only if the
    // manager's first frame wrote them.
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    UiGamePlay::isCrossbowEnabled = true;
    UiManager::Instance();
    Frames(1);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
    EXPECT_FALSE(UiGamePlay::isCrossbowEnabled);
}

TEST_F(UiManagerTest, TheRollUpStepsOncePerFrameAndEndsOnce) {
    struct Case {
        float speed;
        int from;
        int to;
        std::vector<std::string> shown;
        int ends;
    };
    // The speed is cut to a whole step, so 10.9 counts by 10 and not 11, and the last step stops
    // at the target: 20 + 10 gives 25. The repeated last value shows that the label then holds
    // still. When the start is equal to or above the target nothing runs: the text stays "start"
    // and the end event does not fire.
    const Case cases[] = {
        {10.0f, 0, 25, {"10", "20", "25", "25"}, 1},
        {10.9f, 0, 25, {"10", "20", "25", "25"}, 1},
        // A speed below 1 still steps by 1, so the roll-up ends.
        {0.4f, 0, 3, {"1", "2", "3", "3"}, 1},
        {10.0f, 25, 25, {"start", "start", "start", "start"}, 0},
        {10.0f, 30, 25, {"start", "start", "start", "start"}, 0},
    };
    for (const Case& c : cases) {
        int ends = 0;
        UiCounterEffect& counter = Counter(c.speed, ends);
        EXPECT_EQ(Roll(counter, c.from, c.to, 4), c.shown) << c.speed << " " << c.from << " to " << c.to;
        EXPECT_EQ(ends, c.ends);
        // The counter's listener refers to this pass's `ends`, so the counter has to go before
        // that variable does.
        engine::Object::DestroyImmediate(counter.gameObject());
    }
}

TEST_F(UiManagerTest, ASecondRollUpWhileOneRunsEndsOnce) {
    int ends = 0;
    UiCounterEffect& counter = Counter(10.0f, ends);
    counter.ShowCounterEffect(0, 40);
    Frames(1);
    // The second call replaces the first roll-up, which has only reached 10. Six frames would be
    // enough for both to finish, so a first one still running would show up as a second end event.
    counter.ShowCounterEffect(0, 30);
    Frames(6);
    EXPECT_EQ(counter.txtTotalReward->text(), "30");
    EXPECT_EQ(ends, 1);
}

TEST_F(UiManagerTest, ACanvasGroupHandlerAppliesItsOnAndOffValues) {
    GameObject* go = GameObject::Create("Group");
    // The handler is added before the group it controls, so it has to cope with a group that
    // arrives on the object later.
    auto* handler = go->AddComponent<CanvasGroupHandler>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    // The off values mix true and false to show that each field is applied as given, rather than
    // "off" meaning everything disabled. The on values are left at their defaults, which give full
    // alpha and block raycasts.
    handler->cgOffValues = CanvasGroupHandler::CgValues(0.3f, true, false);
    handler->FncEnable(false);
    EXPECT_FLOAT_EQ(group->alpha(), 0.3f);
    EXPECT_TRUE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    handler->FncEnable(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(UiManagerTest, ButtonsActOnlyWhileEnabled) {
    GameObject* target = GameObject::Create("Target");
    auto* handler = GameObject::Create("Button")->AddComponent<BtnHandler>();
    handler->sttEnableDisableGos = {{target, false}, {nullptr, true}};
    int clicks = 0;
    handler->EventsOnClick.AddListener([&clicks] { ++clicks; });
    // A disabled button must do neither half of its action: the target keeps its state and the
    // click event stays silent. Enabling it again makes the same call do both.
    handler->SetEnabled(false);
    handler->PerformAction();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(clicks, 0);
    handler->SetEnabled(true);
    handler->PerformAction();
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(clicks, 1);
    // The empty entry now comes first, so the target switches only if the loop carries on past it.
    handler->sttEnableDisableGos = {{nullptr, false}, {target, true}};
    handler->EnableDisableGos();
    EXPECT_TRUE(target->activeSelf()) << "an empty entry is skipped, the rest still switch";
}

TEST_F(UiManagerTest, OnlyTheLastRewardedButtonClickedReceivesTheReward) {
    auto* noAds = GameObject::Create("Early")->AddComponent<BtnRewardedAd>();
    int clicked = 0;
    noAds->onClickEvents.AddListener([&clicked] { ++clicked; });
    noAds->PerformAction();
    EXPECT_EQ(clicked, 0) << "without an ad manager nothing happens";

    auto* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    std::vector<std::string> rewarded;
    // The name is captured by value because the listener runs long after this call has returned;
    // the list is captured by reference so that both buttons write to the same one.
    auto button = [&rewarded](const std::string& name) {
        auto* b = GameObject::Create(name)->AddComponent<BtnRewardedAd>();
        b->ultRewardAdCompleteEvents.AddListener([&rewarded, name] { rewarded.push_back(name); });
        return b;
    };
    BtnRewardedAd* first = button("First");
    BtnRewardedAd* second = button("Second");
    // Each click makes its own button the one waiting for the reward, so the second click
    // displaces the first. Invoking the action by hand plays the part of a finished ad.
    first->PerformAction();
    second->PerformAction();
    ASSERT_TRUE(ads->RewardVideoCompletedAction);
    ads->RewardVideoCompletedAction.Invoke();
    EXPECT_EQ(rewarded, std::vector<std::string>{"Second"});
}

} // namespace
