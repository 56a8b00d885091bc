/*
 * Covers level and mode selection: which buttons open for a given passed count, which level starts
 * selected, and what a tap changes. The fixtures build lists and buttons by hand around level set
 * assets loaded by name, then run frames so that the components set themselves up. Progress lives
 * in those shared assets, so a test writes the passed counts before it builds a list, and reads
 * the selection back from the assets and the main manager. Later fixtures derive from the first
 * and add mode buttons and the four-animal chain.
 */
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/BtnLevel.h"
#include "ui/BtnLevel_ProHunt.h"
#include "ui/BtnMode.h"
#include "ui/LevelLockChecker.h"
#include "ui/UiLevelsHandler.h"
#include "ui/UiProHuntLevelsHandler.h"

#include <string>
#include <vector>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

class LevelSelectionTest : public hunt::test::FrameworkFixture {
protected:
    SO_MainManager& State() { return *SO_MainManager::Instance(); }
    static SO_Levels& Set(const char* name) { return *engine::Resources::Load<SO_Levels>(name); }

    // A level list of `set` that makes its own buttons from the game's level button.
    UiLevelsHandler& List(SO_Levels& set) {
        // The passed count, stored index and game type have to be set before this call, since the
        // buttons take their state while the two frames at the end run. The returned list belongs
        // to the scene; loops that build several destroy each one themselves.
        GameObject* go = GameObject::Create("List");
        go->AddComponent<engine::RectTransform>();
        auto* list = go->AddComponent<UiLevelsHandler>();
        list->mySoLevels = &set;
        list->instantiateLevelButtons = true;
        list->btnLevelGo = engine::Prefab("BtnLevel");
        GameObject* holder = GameObject::Create("Holder", go->transform());
        holder->AddComponent<engine::RectTransform>();
        list->levelButtonsHolder = holder->transform();
        list->txtDecription = GameObject::Create("Description")->AddComponent<engine::Text>();
        Frames(2);
        return *list;
    }
    // Returns the numbers of the tappable buttons counted from 1, as printed on them, not their
    // indexes: with 5 levels passed the result is 1 to 6.
    static std::vector<int> Open(const UiLevelsHandler& list) {
        std::vector<int> open;
        for (std::size_t i = 0; i < list.levelBtns.size(); ++i) {
            if (list.levelBtns[i]->myButton->interactable()) {
                open.push_back(static_cast<int>(i) + 1);
            }
        }
        return open;
    }
    // Both ends are included, and a start above the end gives an empty list.
    static std::vector<int> Numbers(int from, int to) {
        std::vector<int> n;
        for (int i = from; i <= to; ++i) {
            n.push_back(i);
        }
        return n;
    }
    // Compares exactly with 1, so a half-faded group counts as not shown.
    static bool Shown(const engine::Ref<engine::CanvasGroup>& group) { return group->alpha() == 1.0f; }
};

TEST_F(LevelSelectionTest, TheListOpensThePassedLevelsAndTheNextAndSelectsItsStart) {
    struct Case {
        int passed;
        // True starts the selection at the first unpassed level, derived from the passed count;
        // false keeps the index stored in the set.
        bool fromPassed;
        int selectedIndex;
        std::vector<int> open;
        int selected;
    };
    // With 5 passed, level 6 opens too and index 5 is selected, or the stored 2 when the flag is
    // off. With 20 passed there is no level 21, so the selection stops at index 19.
    const Case cases[] = {
        {0, false, 0, {1}, 0},
        {5, true, 0, Numbers(1, 6), 5},
        {5, false, 2, Numbers(1, 6), 2},
        {20, true, 0, Numbers(1, 20), 19},
        {27, true, 0, Numbers(1, 20), 19}, // a corrupt save above the set's size
    };
    for (const Case& c : cases) {
        SO_Levels& set = Set("Adventure_Levels");
        // The table's upper limits are written for 20 levels, so a set of another size has to stop
        // the test here.
        ASSERT_EQ(set.SoLevels.size(), 20u);
        set.levelsPassed = c.passed;
        set.selectedLevelIndex = c.selectedIndex;
        State().UseLastPassedLevelForSelection = c.fromPassed;
        UiLevelsHandler& list = List(set);
        EXPECT_EQ(Open(list), c.open) << c.passed;
        EXPECT_EQ(list.selectedLevelId, c.selected) << c.passed;
        // The chosen index is also written back into the set, which is where the rest of the game
        // reads the selection.
        EXPECT_EQ(set.selectedLevelIndex, c.selected);
        EXPECT_EQ(list.txtDecription->text(),
                  set.SoLevels[static_cast<std::size_t>(c.selected)]->DescriptionNew());
        for (std::size_t i = 0; i < list.levelBtns.size(); ++i) {
            BtnLevel& button = *list.levelBtns[i];
            EXPECT_EQ(Shown(button.sttCanvasGroups.cgSelected), static_cast<int>(i) == c.selected);
            EXPECT_EQ(button.txtLevelId->text(), std::to_string(i + 1));
        }
        // Removes the list at once, so that the next case does not run beside buttons built for
        // the previous count.
        engine::Object::DestroyImmediate(list.gameObject());
    }
}

TEST_F(LevelSelectionTest, ATappedLevelIsSelectedAndTheDuelPlaysOnlyTheFirstFour) {
    struct Case {
        const char* gameType;
        int tapped;
        int selected;
    };
    // In a duel a tap on index 7 is cut to 3, the last of the first four, while index 1 is kept.
    // Single play takes the 7 as it is.
    const Case cases[] = {{"multi", 7, 3}, {"multi", 1, 1}, {"single", 7, 7}};
    for (const Case& c : cases) {
        engine::PlayerPrefs::SetString("GameType", c.gameType);
        SO_Levels& set = Set("ClubHunt_Levels");
        // Ten passed levels open indexes 0 to 10, so index 7 is tappable and only the duel limit
        // can change the result.
        set.levelsPassed = 10;
        UiLevelsHandler& list = List(set);
        list.cgContinueButton = GameObject::Create("Continue")->AddComponent<engine::CanvasGroup>();
        engine::PointerEventData click;
        list.levelBtns.at(static_cast<std::size_t>(c.tapped))->OnPointerClick(click);
        EXPECT_EQ(set.selectedLevelIndex, c.selected) << c.gameType << " " << c.tapped;
        EXPECT_TRUE(
            Shown(list.levelBtns.at(static_cast<std::size_t>(c.selected))->sttCanvasGroups.cgSelected));
        EXPECT_EQ(list.cgContinueButton->alpha(), 1.0f);
        engine::Object::DestroyImmediate(list.gameObject());
    }
}

TEST_F(LevelSelectionTest, ALockedLevelIgnoresTaps) {
    SO_Levels& set = Set("ClubHunt_Levels");
    // With nothing passed only index 0 is open, so the tap on index 4 must leave the stored
    // selection alone.
    set.levelsPassed = 0;
    UiLevelsHandler& list = List(set);
    engine::PointerEventData click;
    list.levelBtns.at(4)->OnPointerClick(click);
    EXPECT_EQ(set.selectedLevelIndex, 0);
}

TEST_F(LevelSelectionTest, ComingBackFromTheStoreReopensTheChosenList) {
    SO_Levels& set = Set("ClubHunt_Levels");
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    // The list reopens its panels when the selected set is its own and the flag is up, so both are
    // set before the list exists.
    State().SelectedSoLevels = &set;
    State().OpenFromLevelSelection = true;
    GameObject* go = GameObject::Create("List");
    auto* list = go->AddComponent<UiLevelsHandler>();
    list->mySoLevels = &set;
    // Pairs an object with the active state it should get; here the hidden panel is to be switched
    // on.
    list->TargetModeCompletionUiGos = {{panel, true}};
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    // The request is used up by the first list that honours it, so a later visit to the menu does
    // not reopen the panel.
    EXPECT_FALSE(State().OpenFromLevelSelection);
}

// A mode button over `mode`, unlocked by `passed` levels of the club hunt.
class ModeTest : public LevelSelectionTest {
protected:
    BtnMode& Mode(SO_Levels& mode, int passed, int needed) {
        // The count is written before the button exists, because the lock is judged when the
        // button starts up in the frame below.
        Set("ClubHunt_Levels").levelsPassed = passed;
        GameObject* go = GameObject::Create("Mode");
        // The test does not assign myButton although it clicks through it, so BtnMode has to find
        // this Button on its own object.
        go->AddComponent<engine::Button>();
        auto* button = go->AddComponent<BtnMode>();
        button->mySoLevels = &mode;
        button->checkLockStatus = true;
        button->targetSoLevelsToCheck = &Set("ClubHunt_Levels");
        button->targetCompletedLevelsCount = needed;
        button->goLockedGraphics = GameObject::Create("Lock");
        button->goUnlockedDialogOnce = GameObject::Create("Dialog");
        // The counters belong to the fixture, so clicks on several mode buttons within one test
        // add up.
        button->unlockedClickEvents.AddListener([this] { ++unlockedClicks_; });
        button->lockedClickEvents.AddListener([this] { ++lockedClicks_; });
        Frames(1);
        return *button;
    }
    int unlockedClicks_ = 0;
    int lockedClicks_ = 0;
};

TEST_F(ModeTest, AModeUnlocksAtItsThresholdAndShowsItsDialogOnce) {
    SO_Levels& dino = Set("DinoHunt_Levels");
    ASSERT_FALSE(dino.isUnlocked);
    struct Case {
        int passed;
        bool unlocked;
        bool dialog;
    };
    // The order matters because the unlocked flag stays in the set between cases. 4 of 5 is
    // locked; 5 unlocks and shows the dialog; the second 5 finds the flag set and stays quiet; 0
    // shows that an unlocked mode is not locked again.
    const Case cases[] = {{4, false, false}, {5, true, true}, {5, true, false}, {0, true, false}};
    for (const Case& c : cases) {
        BtnMode& mode = Mode(dino, c.passed, 5);
        EXPECT_EQ(dino.isUnlocked, c.unlocked) << c.passed;
        EXPECT_EQ(mode.goUnlockedDialogOnce->activeSelf(), c.dialog) << c.passed;
        EXPECT_EQ(mode.goLockedGraphics->activeSelf(), !c.unlocked);
        engine::Object::DestroyImmediate(mode.gameObject());
    }
}

TEST_F(ModeTest, OnlyAnUnlockedModeIsSelectedByAClick) {
    SO_Levels& bird = Set("BirdHunt_Levels");
    // A known selection from another set makes it visible that the locked click changes nothing.
    State().SelectedSoLevels = &Set("ClubHunt_Levels");
    BtnMode& locked = Mode(bird, 0, 10);
    locked.myButton->onClick().Invoke();
    EXPECT_EQ(State().SelectedSoLevels.get(), &Set("ClubHunt_Levels"));
    EXPECT_EQ(lockedClicks_, 1);
    // The same mode with 10 of 10 levels passed: the threshold itself already unlocks.
    BtnMode& open = Mode(bird, 10, 10);
    open.myButton->onClick().Invoke();
    EXPECT_EQ(State().SelectedSoLevels.get(), &bird);
    EXPECT_EQ(unlockedClicks_, 1);
}

TEST_F(ModeTest, TheLockCheckerFollowsTheConditionEachTimeItIsEnabled) {
    SO_Levels& bird = Set("BirdHunt_Levels");
    Set("ClubHunt_Levels").levelsPassed = 2;
    GameObject* go = GameObject::Create("Checker");
    // Kept inactive while the fields are filled, so the checker first runs its test at
    // SetActive(true), with its references in place.
    go->SetActive(false);
    auto* button = go->AddComponent<engine::Button>();
    auto* checker = go->AddComponent<LevelLockChecker>();
    checker->mySoLevels = &bird;
    checker->targetSoLevelsToCheck = &Set("ClubHunt_Levels");
    checker->targetCompletedLevelsCount = 3;
    checker->goLockedGraphics = GameObject::Create("Lock");
    checker->goUnlockDialogOnce = GameObject::Create("Dialog");
    go->SetActive(true);
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(checker->goLockedGraphics->activeSelf());
    // Switching the object off and on is what makes the checker look again; changing the count
    // alone is not enough. Now 3 of 3 meets the condition.
    go->SetActive(false);
    Set("ClubHunt_Levels").levelsPassed = 3;
    go->SetActive(true);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(bird.isUnlocked);
    EXPECT_TRUE(checker->goUnlockDialogOnce->activeSelf());
    go->SetActive(false);
    // Falling back to 1 locks the button again, unlike a mode button, which stays open once its
    // set is marked unlocked.
    Set("ClubHunt_Levels").levelsPassed = 1;
    go->SetActive(true);
    EXPECT_FALSE(button->interactable()) << "the button follows the condition, not the stored flag";
    EXPECT_FALSE(checker->goUnlockDialogOnce->activeSelf());
}

// The four-animal chain with five stars and six passed-count borders per animal.
class ProHuntTest : public LevelSelectionTest {
protected:
    UiProHuntLevelsHandler& Chain() {
        GameObject* go = GameObject::Create("ProHunt");
        auto* list = go->AddComponent<UiProHuntLevelsHandler>();
        list->txtDecription = GameObject::Create("Description")->AddComponent<engine::Text>();
        // The array order is the unlocking order: an animal looks at the set before it, and the
        // first has none to wait for.
        const char* sets[] = {"ProHunt_Gazelle_Levels", "ProHunt_Bear_Levels", "ProHunt_Ibex_Levels",
                              "ProHunt_Lion_Levels"};
        for (int i = 0; i < 4; ++i) {
            GameObject* b = GameObject::Create(sets[i], go->transform());
            b->AddComponent<engine::Button>();
            auto* animal = b->AddComponent<BtnLevel_ProHunt>();
            animal->levelId = i;
            animal->mySoLevels = &Set(sets[i]);
            animal->previousSoLevels = i > 0 ? &Set(sets[i - 1]) : nullptr;
            auto image = [b](const char* name) {
                return GameObject::Create(name, b->transform())->AddComponent<engine::Image>();
            };
            animal->sttImages = {image("Locked"), image("Unlocked"), image("Selected")};
            for (int s = 0; s < 5; ++s) {
                animal->stars.push_back(image("Star"));
            }
            // One more border than stars, because the passed counts 0 to 5 make six states and 0
            // has a border of its own.
            for (int s = 0; s <= 5; ++s) {
                animal->starsBorders.push_back(image("Border"));
            }
            list->levelBtns.push_back(animal);
        }
        Frames(1);
        return *list;
    }
    static std::vector<bool> Stars(const BtnLevel_ProHunt& b) {
        std::vector<bool> on;
        for (const auto& s : b.stars) {
            on.push_back(s->gameObject()->activeSelf());
        }
        return on;
    }
    // Returns the index of the visible border, or -1 when none is shown. Two visible borders fail
    // the test here instead of hiding behind the last one found.
    static int Border(const BtnLevel_ProHunt& b) {
        int shown = -1;
        for (std::size_t i = 0; i < b.starsBorders.size(); ++i) {
            if (b.starsBorders[i]->gameObject()->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one border at a time";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
};

TEST_F(ProHuntTest, AnimalsOpenInOrderAndAClickPlaysTheFirstUnpassedLevel) {
    // Gazelle is complete with 5, which opens the bear. The bear's 2 keep the ibex shut, and the
    // ibex's 0 keep the lion shut.
    Set("ProHunt_Gazelle_Levels").levelsPassed = 5;
    Set("ProHunt_Bear_Levels").levelsPassed = 2;
    Set("ProHunt_Ibex_Levels").levelsPassed = 0;
    UiProHuntLevelsHandler& list = Chain();
    std::vector<bool> open;
    for (const auto& b : list.levelBtns) {
        open.push_back(b->myButton->interactable());
    }
    EXPECT_EQ(open, (std::vector<bool>{true, true, false, false})) << "ibex waits for all five bear levels";
    BtnLevel_ProHunt& bear = *list.levelBtns[1];
    EXPECT_EQ(Stars(bear), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(Border(bear), 2);
    // Chain gives the animals no number text, so setting them up has to work without one.
    EXPECT_EQ(list.levelBtns[3]->txtLevelId.get(), nullptr);
    bear.myButton->onClick().Invoke();
    EXPECT_EQ(State().SelectedSoLevels.get(), &Set("ProHunt_Bear_Levels"));
    // Two bear levels are passed, so index 2, the third level, is the first one still to be won.
    EXPECT_EQ(Set("ProHunt_Bear_Levels").selectedLevelIndex, 2);
    EXPECT_EQ(list.txtDecription->text(), Set("ProHunt_Bear_Levels").SoLevels[2]->DescriptionNew());
    EXPECT_EQ(State().ProHuntLevelId, 1);
    EXPECT_TRUE(bear.sttImages.imgSelected->gameObject()->activeSelf());
    // A locked animal ignores clicks.
    list.levelBtns[3]->PerformAction();
    // PerformAction was called directly, past the disabled button, so the animal itself has to
    // refuse while it is locked.
    EXPECT_EQ(State().SelectedSoLevels.get(), &Set("ProHunt_Bear_Levels"));
}

TEST_F(ProHuntTest, ACorruptPassedCountShowsTheLastBorderAndIsKept) {
    Set("ProHunt_Gazelle_Levels").levelsPassed = 9;
    UiProHuntLevelsHandler& list = Chain();
    // The display is limited to border 5, but the stored 9 is left as it was and reported in the
    // log.
    EXPECT_EQ(Border(*list.levelBtns[0]), 5);
    EXPECT_EQ(Set("ProHunt_Gazelle_Levels").levelsPassed, 9);
    EXPECT_TRUE(log_.Contains("outside 0..5"));
}

TEST_F(ProHuntTest, TheLastChosenAnimalStaysHighlightedWithinTheList) {
    State().ProHuntLevelId = 9;
    UiProHuntLevelsHandler& list = Chain();
    // The stored 9 lies outside four animals and is cut to the last index, 3.
    EXPECT_EQ(list.selectedLevelId, 3);
    EXPECT_TRUE(list.levelBtns[3]->sttImages.imgSelected->gameObject()->activeSelf());
}

} // namespace

namespace {

TEST_F(LevelSelectionTest, TheSelectedButtonIsBroughtToTheMiddleOfTheViewShortlyAfterTheBuild) {
    SO_Levels& set = Set("ClubHunt_Levels");
    set.selectedLevelIndex = 4;
    // With the flag off the stored index 4 decides, whatever the passed count is.
    State().UseLastPassedLevelForSelection = false;
    GameObject* go = GameObject::Create("List");
    go->AddComponent<engine::RectTransform>();
    auto* list = go->AddComponent<UiLevelsHandler>();
    list->mySoLevels = &set;
    auto* viewport = GameObject::Create("Viewport", go->transform())->AddComponent<engine::RectTransform>();
    viewport->SetSizeDelta({600.0f, 200.0f});
    auto* content =
        GameObject::Create("Content", viewport->transform())->AddComponent<engine::RectTransform>();
    auto* scroll = go->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    // Other movement types may pull the content back inside its bounds, which would disturb the
    // position checked at the end.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    list->scrollRect = scroll;
    list->contentPanel = content;
    for (int i = 0; i < 6; ++i) {
        auto* entry =
            GameObject::Create("Entry", content->transform())->AddComponent<engine::RectTransform>();
        // Entry 4 lies at x = 100 + 150 * 4 = 700 and y = -100, the values that go into the
        // expected position below.
        entry->SetAnchoredPosition({100.0f + 150.0f * static_cast<float>(i), -100.0f});
        list->PanelsRT.push_back(entry);
    }
    list->levelsCount = 6;
    Frames(2);
    EXPECT_TRUE(content->anchoredPosition() == engine::Vector2(0.0f, 0.0f)) << "not before 0.05 s";
    // Long enough to pass the 0.05 s delay, after which the content has been moved once.
    Seconds(0.1f);
    // (600 / 2 - 700, -200 / 2 + 100)
    EXPECT_NEAR(content->anchoredPosition().x, -400.0f, 0.01f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);
}

} // namespace
