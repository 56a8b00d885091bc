/*
 * Runs the browse-only weapon viewer as the content code builds it and checks which model is
 * active, which index is selected and how the two step buttons look. Build edits the shared weapon
 * set first and only then creates the panel, so each test chooses the state the viewer starts
 * from. Shown and On read the result back from the scene objects, and both carry expectations of
 * their own, so calling them also tests.
 */
#include "content/scenes/WeaponBrowserPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapons.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/WeaponStoreManager.h"

#include <gtest/gtest.h>

namespace {

using namespace KorvelScripts;

// The browse-only viewer built from content over the rifle set cut down to three weapons.
class WeaponBrowserTest : public hunt::test::FrameworkFixture {
protected:
    void Build(int primaryWeaponId) {
        SO_Weapons& set = *SO_MainManager::Instance()->SOs.Weapons;
        // The set is held by reference, so this cut and the id below reach the shared object that
        // the manager's write-back is later read from.
        set.SoWeapons.resize(3);
        set.primaryWeaponId = primaryWeaponId;
        manager_ = hunt::content::scenes::BuildWeaponBrowser()->GetComponent<WeaponStoreManager>();
        ASSERT_NE(manager_, nullptr);
        Frames(2);
    }
    int Shown() const {
        // -1 stands for no active model. A second active model fails the expectation, but the loop
        // goes on and returns the last one found.
        int shown = -1;
        for (std::size_t i = 0; i < manager_->storeWeapons.size(); ++i) {
            if (manager_->storeWeapons[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one model at a time";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
    static bool On(const engine::Ref<engine::Button>& button, const engine::Ref<engine::Image>& arrow) {
        const bool on = button->interactable();
        // The arrow is a separate image, so its tint is compared with the button's own colour for
        // the current state.
        EXPECT_EQ(arrow->color(), on ? button->colors().normalColor : button->colors().disabledColor);
        return on;
    }

    WeaponStoreManager* manager_ = nullptr;
};

TEST_F(WeaponBrowserTest, StepsFromThePrimaryWeaponWithinTheSetAndSetsItsButtons) {
    Build(1);
    ASSERT_EQ(manager_->storeWeapons.size(), 3u);
    EXPECT_EQ(manager_->storeWeapons[0]->transform()->parent(), manager_->WeaponSpawnPoint.get());
    struct Step {
        int step, shown;
        bool prev, next;
    };
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(On(manager_->Buttons.PrevWeapon, manager_->Buttons.ImgPrevWeaponBtn));
    EXPECT_TRUE(On(manager_->Buttons.NextWeapon, manager_->Buttons.ImgNextWeaponBtn));
    // The steps build on each other from index 1: +1 gives 2, another +1 stays at 2, -1 gives 1,
    // -5 stops at 0, and 0 changes nothing.
    for (const Step& s : {Step{1, 2, true, false}, Step{1, 2, true, false}, Step{-1, 1, true, true},
                          Step{-5, 0, false, true}, Step{0, 0, false, true}}) {
        manager_->BtnChangeWeapon(s.step);
        EXPECT_EQ(manager_->selectedWeaponId, s.shown) << s.step;
        EXPECT_EQ(Shown(), s.shown) << s.step;
        EXPECT_EQ(On(manager_->Buttons.PrevWeapon, manager_->Buttons.ImgPrevWeaponBtn), s.prev) << s.step;
        EXPECT_EQ(On(manager_->Buttons.NextWeapon, manager_->Buttons.ImgNextWeaponBtn), s.next) << s.step;
    }
}

TEST_F(WeaponBrowserTest, AStoredPrimaryWeaponBeyondTheSetIsClampedAndWrittenBack) {
    // Three weapons have indices 0 to 2, so a stored 7 has to come back as 2.
    Build(7);
    EXPECT_EQ(manager_->selectedWeaponId, 2);
    EXPECT_EQ(SO_MainManager::Instance()->SOs.Weapons->primaryWeaponId, 2);
    EXPECT_EQ(Shown(), 2);
    EXPECT_FALSE(manager_->Buttons.NextWeapon->interactable());
    EXPECT_EQ(manager_->weaponsCount, 3);
}

} // namespace
