/*
 * Tests the levels panel of the upgrade dialog and the step bars beside it, in the real main menu
 * scene. The fixture loads the scene and finds the panel and the store; tests write spec levels
 * into the shared weapon data, then select a weapon or press a stat's upgrade button. What they
 * check is the number of filled slots, the value labels and the bar fills that follow from those
 * levels.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/DailyRewards.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Weapons.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/BarWeaponSpec.h"
#include "ui/UiBarWeaponStats.h"
#include "ui/UiSpecSlot.h"
#include "ui/UiWeaponStore.h"
#include "ui/UiWeaponUpgrade.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace KorvelScripts;

// The levels panel of the store's upgrade dialog in the main menu scene.
class UiWeaponUpgradeTest : public hunt::test::FrameworkFixture {
protected:
    void SetUp() override {
        engine::SceneManager::LoadScene(1);
        Frames(2);
        if (engine::DailyRewards* rewards = engine::DailyRewards::Instance()) {
            rewards->CloseWindow();
        }
        panel_ = engine::FindObjectOfType<UiWeaponUpgrade>(true);
        store_ = engine::FindObjectOfType<UiWeaponStore>(true);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use both pointers without checking them.
        ASSERT_NE(panel_, nullptr);
        ASSERT_NE(store_, nullptr);
        Frames(1);
    }
    SO_Weapons& Set() { return *SO_MainManager::Instance()->SOs.Weapons; }
    static int Filled(const BarWeaponSpec& row) {
        int filled = 0;
        for (const auto& slot : row.uiSpecSlots) {
            // Asks each fill object for its own switch, so the count does not depend on whether
            // the dialog around it is open.
            filled += slot->ImgFilled->gameObject()->activeSelf() ? 1 : 0;
        }
        return filled;
    }
    // The dialog as the stat's upgrade button opens it.
    void OpenUpgrade(const std::string& stat) {
        // Goes through the button's own click event, so the wiring made in the scene is tested
        // too. The stat's name is part of the path and must match the row's object name.
        engine::Transform* row = store_->transform()->Find("Panel/Specs/" + stat + "/Upgrade");
        ASSERT_NE(row, nullptr) << stat;
        row->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    }

    UiWeaponUpgrade* panel_ = nullptr;
    UiWeaponStore* store_ = nullptr;
};

TEST_F(UiWeaponUpgradeTest, SetsUpOnceWithASlotPerLevelAndFillsThemUpToEachStatsLevel) {
    ASSERT_TRUE(panel_->isStarted);
    const auto& bars = panel_->weaponSpecBars;
    const std::size_t levels = Set().SoWeapons.at(0)->WeaponUpgrades.DamageUpgrades.size();
    EXPECT_EQ(bars.Scope.front()->uiSpecSlots.size(), levels);
    SO_Weapon& rifle = *Set().SoWeapons.at(0);
    // The levels are in the order damage, stability, magazine, scope. A level of n fills n + 1
    // slots, because level 0 already shows one: 2 gives three and 1 gives two.
    rifle.ClsWeaponSpecIndexes = {2, 0, Set().MaxSpecIndex, 1};

    panel_->FncSelectWeapon(0);
    EXPECT_EQ(panel_->selectedWeaponId, 0);
    EXPECT_EQ(Filled(*bars.Damage.front()), 3);
    EXPECT_EQ(Filled(*bars.Stability.front()), 1) << "level 0 shows one slot";
    EXPECT_EQ(Filled(*bars.Magazine.front()), Set().MaxSpecIndex + 1);
    EXPECT_EQ(Filled(*bars.Scope.front()), 2);
    // Selecting a weapon fills the slots but leaves the numbers alone; they stay at "0" until
    // UpdateWeaponSpecs runs below.
    EXPECT_EQ(bars.Damage.front()->txtCurrentSpec->text(), "0");

    panel_->UpdateWeaponSpecs();
    const auto specs = Set().GetWeaponSpecs(0);
    EXPECT_EQ(bars.Damage.front()->txtCurrentSpec->text(), std::to_string(specs.Damage.Current));
    EXPECT_EQ(bars.Damage.front()->txtMaxSpec->text(), std::to_string(specs.Damage.Top));
    EXPECT_EQ(bars.Scope.front()->txtCurrentSpec->text(), BarWeaponSpec::FormatValue(specs.Scope.Current));

    // A second set-up keeps the slots made at the first frame.
    const UiSpecSlot* first = bars.Damage.front()->uiSpecSlots.front().get();
    panel_->DisplaySelectedWeaponSpecs(0);
    EXPECT_EQ(bars.Damage.front()->uiSpecSlots.front().get(), first);
}

TEST_F(UiWeaponUpgradeTest, TheUpgradeButtonFillsTheDialogWithTheEquippedWeaponsLevelsAndSteps) {
    SO_Weapon& rifle = *Set().SoWeapons.at(0);
    const int top = Set().MaxSpecIndex;
    // Damage is one level below the top, so its next step is also the last and both bars fill.
    // Stability is at level 0, where the next step is on offer but the last one is not, so only
    // the target bar fills.
    rifle.ClsWeaponSpecIndexes = {top - 1, 0, 0, 0};
    struct Case {
        const char* stat;
        float next, last;
    };
    for (const Case& c : {Case{"Damage", 1, 1}, Case{"Stability", 1, 0}}) {
        OpenUpgrade(c.stat);
        // The panel shows the equipped weapon's levels whichever stat was pressed: damage at top -
        // 1 fills `top` slots in both cases.
        EXPECT_EQ(Filled(*panel_->weaponSpecBars.Damage.front()), top);
        auto* steps = engine::FindObjectOfType<UiBarWeaponStats>(true);
        ASSERT_NE(steps, nullptr);
        EXPECT_EQ(steps->imgCurrentSpec->fillAmount(), 1.0f) << c.stat;
        EXPECT_EQ(steps->imgTargetSpec->fillAmount(), c.next) << c.stat;
        EXPECT_EQ(steps->imgMaxSpec->fillAmount(), c.last) << c.stat;
    }
}

} // namespace
