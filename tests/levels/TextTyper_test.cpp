/*
 * Loads a whole level scene and follows its briefing from the first typed letter to the start of
 * play. Tests adjust setup_ before LoadLevel, which builds the scene and starts the typing;
 * CloseBriefing then hands control to the player. The typer writes the description letter by
 * letter and shows the continue button at the end, and meanwhile the gun is held and a showcase
 * displays the target and a hunter. The last test drives the showcase directly, changing the
 * selected set between calls.
 */
#include "tests/levels/LevelSceneTest.h"

#include "engine/platform/Cursor.h"
#include "engine/time/Time.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelIntroGos.h"
#include "levels/TextTyper.h"
#include "player/Gun.h"
#include "player/machinegun.h"

namespace {

using namespace KorvelScripts;
using engine::GameObject;
using TextTyperTest = hunt::test::LevelSceneTest;

TEST_F(TextTyperTest, TypesTheDescriptionAndShowsTheButtonWithTheLastLetter) {
    setup_.description = "Hunt the two deer ok"; // 20 letters
    // The time limits below are worked out for twenty letters, so a changed text should stop here
    // and not as a puzzling timing failure.
    ASSERT_EQ(setup_.description.size(), 20u);
    LoadLevel();
    EXPECT_TRUE(instructions_->activeSelf());
    EXPECT_EQ(rewardLabel_->text(), "100");

    // The first letter is already due by the time LoadLevel returns, so the start is set one frame
    // back.
    const float typingStarted = engine::Time::realtimeSinceStartup() - 1.0f / 60.0f;
    float shownAt = -1.0f;
    // 200 frames are about 3.3 s. If the text is never finished, shownAt stays at -1 and the lower
    // limit below fails.
    for (int frame = 0; frame < 200 && shownAt < 0.0f; ++frame) {
        const bool complete = descriptionLabel_->text() == setup_.description;
        // Checked on each frame in both directions: the button may not appear before the last
        // letter, nor a frame after it.
        ASSERT_EQ(continueButton_->activeSelf(), complete) << "frame " << frame;
        if (complete) {
            shownAt = engine::Time::realtimeSinceStartup() - typingStarted;
        }
        Frames(1);
    }
    // Twenty letters, each after a frame and the 0.05 s pause: about 20 frames plus 1 s.
    EXPECT_GT(shownAt, 1.0f) << shownAt;
    // Comes to about 1.63 s: 0.33 s of frames, 1 s of pauses and 0.3 s of slack.
    EXPECT_LT(shownAt, 20.0f / 60.0f + 1.0f + 0.3f);
}

TEST_F(TextTyperTest, EmptyDescriptionStillShowsTheButton) {
    setup_.description = "";
    LoadLevel();
    EXPECT_EQ(descriptionLabel_->text(), "");
    // There is no last letter to trigger the button, so an empty text has to show it by itself.
    EXPECT_TRUE(continueButton_->activeSelf());
}

TEST_F(TextTyperTest, LabelLeftWithTextIsClearedAndTheButtonStillShows) {
    // The empty description lets the load finish its typing, so the button and label can be reset
    // by hand before Messenger starts a new text.
    setup_.description = "";
    LoadLevel();
    continueButton_->SetActive(false);
    descriptionLabel_->SetText("Press continue");
    typer_->Messenger("Go");
    // No frame has passed since the call, so the old text is replaced and the first letter typed
    // within Messenger itself.
    EXPECT_EQ(descriptionLabel_->text(), "G");
    EXPECT_FALSE(continueButton_->activeSelf());
    Seconds(0.5f);
    EXPECT_EQ(descriptionLabel_->text(), "Go");
    EXPECT_TRUE(continueButton_->activeSelf());
}

TEST_F(TextTyperTest, TypesWholeLettersOfAccentedText) {
    setup_.description = "Élan";
    LoadLevel();
    // The accented letter takes more than one byte in UTF-8. Typing byte by byte would put a
    // broken character on the label at this point.
    EXPECT_EQ(descriptionLabel_->text(), "É");
    Seconds(1.0f);
    EXPECT_EQ(descriptionLabel_->text(), "Élan");
}

TEST_F(TextTyperTest, BriefingHoldsTheGunAndClosingItStartsPlay) {
    LoadLevel();
    Gun* gun = gpm_->PlayerGun.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(typer_->activeGun, gun);
    EXPECT_FALSE(gun->enabled());
    EXPECT_FALSE(main_->TempData.IsLevelPlaying);
    // The showcase shows the first target's model and the hunter.
    EXPECT_TRUE(deerModel_->activeSelf());
    EXPECT_FALSE(bearModel_->activeSelf());
    EXPECT_TRUE(dummyHunter_->activeSelf());
    // The player is hidden and the cursor locked by hand, so the checks after closing prove that
    // closing the briefing changes them.
    gpm_->PlayerGo->SetActive(false);
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);

    CloseBriefing();
    EXPECT_TRUE(gun->enabled());
    EXPECT_TRUE(main_->TempData.IsLevelPlaying);
    EXPECT_TRUE(levelRoots_[0]->activeInHierarchy());
    EXPECT_TRUE(gpm_->PlayerGo->activeSelf());
    EXPECT_TRUE(touchControls_->activeSelf());
    EXPECT_FALSE(instructions_->activeSelf());
    // The raycaster sits on the parent of the instructions, so hiding the instructions does not
    // turn it off; closing has to do that separately.
    EXPECT_FALSE(instructions_->transform()
                     ->parent()
                     ->gameObject()
                     ->GetComponent<engine::GraphicRaycaster>()
                     ->enabled());
    EXPECT_FALSE(deerModel_->activeSelf());
    EXPECT_FALSE(dummyHunter_->activeSelf());
    EXPECT_EQ(targetsLabel_->text(), "3 / 3");
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
}

TEST_F(TextTyperTest, MachineGunStaysEnabledDuringTheBriefing) {
    setup_.rig = "TestMachineGunRig";
    LoadLevel();
    machinegun* gun = gpm_->PlayerMachineGun.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(typer_->activemachineGun, gun);
    // The typer holds one kind of gun at a time, so the ordinary gun's reference stays empty with
    // this rig.
    EXPECT_FALSE(typer_->activeGun);
    // Unlike the ordinary gun, this one is not disabled for the briefing, so closing it has
    // nothing to restore.
    EXPECT_TRUE(gun->enabled());
    CloseBriefing();
    EXPECT_TRUE(gun->enabled());
}

TEST_F(TextTyperTest, ShowcaseFigureFollowsTheSelectedSet) {
    LoadLevel();
    GameObject* machineDeer = GameObject::Create("Machine Deer Model");
    // The machine gun set looks up its animal models in this separate list, so the same deer maps
    // to another model there.
    intro_->ClsIntroAnimalsMachine = {{deer_, machineDeer}};
    struct Case {
        SO_Levels* set;
        GameObject* figure;
        GameObject* model;
    };
    const Case cases[] = {
        {machineGunSet_, intro_->MachineGunCharacter.get(), machineDeer},
        {christmasSet_, intro_->ChristmassCharacter.get(), deerModel_.get()},
        {clubHunt_, dummyHunter_.get(), deerModel_.get()},
    };
    for (const Case& c : cases) {
        main_->SelectedSoLevels = c.set;
        // The set is changed just before the call with the same animal, so figure and model must
        // be chosen from the current selection each time.
        intro_->SetActive(deer_, true);
        EXPECT_TRUE(c.figure->activeSelf()) << c.set->Name;
        EXPECT_TRUE(c.model->activeSelf()) << c.set->Name;
        EXPECT_FALSE(bearModel_->activeSelf()) << c.set->Name;
        // Hiding is checked with the set unchanged, as the same selection decides what is turned
        // off.
        intro_->SetActive(deer_, false);
        EXPECT_FALSE(c.figure->activeSelf()) << c.set->Name;
        EXPECT_FALSE(c.model->activeSelf()) << c.set->Name;
    }
}

} // namespace
