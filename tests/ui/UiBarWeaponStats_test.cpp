/*
 * Builds a bar with three named child images, lets the component find them and checks the fill
 * each one gets from a weapon's numbers. The children must exist before GetInspectorData() looks
 * for them.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/UiBarWeaponStats.h"

#include <gtest/gtest.h>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

class UiBarWeaponStatsTest : public hunt::test::FrameworkFixture {};

TEST_F(UiBarWeaponStatsTest, FindsItsThreeImagesByNameAndFillsThemWithTheNumbersAsTheyAre) {
    GameObject* root = GameObject::Create("Bar");
    root->AddComponent<engine::RectTransform>();
    for (const char* name : {"Img_CurrentSpec", "Img_TargetSpec", "Img_MaxSpec"}) {
        GameObject::Create(name, root->transform())->AddComponent<engine::Image>();
    }
    auto* bar = root->AddComponent<UiBarWeaponStats>();
    bar->GetInspectorData();
    ASSERT_TRUE(bar->imgCurrentSpec && bar->imgTargetSpec && bar->imgMaxSpec);
    EXPECT_EQ(bar->imgMaxSpec->gameObject()->name(), "Img_MaxSpec");
    struct Case {
        int current, target, top;
        float currentFill, targetFill, topFill;
    };
    // The fill stays within 0 to 1, so the last case's 5, -2 and 40 end as 1, 0 and 1. The numbers
    // aren't scaled against one another: 5 of 40 fills the current image whole.
    for (const Case& c : {Case{1, 0, 1, 1, 0, 1}, Case{0, 1, 0, 0, 1, 0}, Case{5, -2, 40, 1, 0, 1}}) {
        bar->FncEnable(c.current, c.target, c.top);
        EXPECT_EQ(bar->imgCurrentSpec->fillAmount(), c.currentFill) << c.current;
        EXPECT_EQ(bar->imgTargetSpec->fillAmount(), c.targetFill) << c.target;
        EXPECT_EQ(bar->imgMaxSpec->fillAmount(), c.topFill) << c.top;
    }
    // Missing images are skipped.
    bar->imgTargetSpec = nullptr;
    // The last case left the current image at 1, so reading 0 afterwards proves that the call
    // still updated it with the target image gone.
    bar->FncEnable(0, 1, 0);
    EXPECT_EQ(bar->imgCurrentSpec->fillAmount(), 0.0f);
}

} // namespace
