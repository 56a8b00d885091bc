/*
 * Clicks and sets toggles, in a group and alone, and checks which are on and in what order they
 * report. The listener writes the toggle's index and a sign, so "0-" followed by "2+" means that
 * the old toggle went off before the new one came on. A group keeps one toggle on against clicks
 * unless switching off is allowed, and it picks one itself when it starts with none.
 */
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Three toggles side by side (centres at x 250, 400 and 550), each with a check mark.
class ToggleTests : public hunt::test::UiFixture {
protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        group = canvas->gameObject()->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            Image* background = MakeImage("Toggle" + std::to_string(i), canvas, {-150.0f + 150.0f * i, 0});
            Image* check = MakeImage("Checkmark", background, {0, 0}, {20, 20});
            auto* toggle = background->gameObject()->AddComponent<Toggle>();
            toggle->SetGraphic(check);
            // Set quietly and before the listener is attached, so the list of changes starts
            // empty.
            toggle->SetIsOnWithoutNotify(i == 0);
            toggle->onValueChanged().AddListener(
                [this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
            toggles.push_back(toggle);
        }
        // The toggles join once their states are set. Only the first is on, so joining has no
        // conflict to settle and reports nothing.
        for (Toggle* t : toggles) {
            t->SetGroup(group);
        }
    }

    std::vector<bool> States() const {
        std::vector<bool> out;
        for (Toggle* t : toggles) {
            out.push_back(t->isOn());
        }
        return out;
    }
    Vector2 At(int i) const { return {250.0f + 150.0f * static_cast<float>(i), 300.0f}; }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

} // namespace

TEST_F(ToggleTests, TogglesInAGroupAreExclusive) {
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    Click(At(2));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
    // Only the toggle that is on shows its check mark.
    EXPECT_FLOAT_EQ(toggles[1]->graphic()->tint().a, 1.0f);
    // An unchecked mark is faded out through its tint's alpha.
    EXPECT_FLOAT_EQ(toggles[2]->graphic()->tint().a, 0.0f);
}

TEST_F(ToggleTests, TheLastToggleOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
    Click(At(0));
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    group->SetAllowSwitchOff(true);
    Click(At(0));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTests, AGroupWithNoToggleOnTurnsTheFirstOnWhenItStarts) {
    // Unlike a click, this call can turn the last toggle off. SetUp has run no frame, so the group
    // starts in the one below; a frame run earlier would spoil the test.
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    Frames(1);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleTests, AToggleWithoutAGroupFlipsOnEachClick) {
    toggles[1]->SetGroup(nullptr);
    Click(At(1));
    Click(At(1));
    Click(At(1));
    EXPECT_TRUE(toggles[1]->isOn());
    // The first toggle was on throughout and is missing here: a toggle outside the group no longer
    // affects those in it.
    EXPECT_EQ(changes, (std::vector<std::string>{"1+", "1-", "1+"}));
    toggles[1]->SetInteractable(false);
    Click(At(1));
    EXPECT_TRUE(toggles[1]->isOn());
}
