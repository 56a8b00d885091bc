/*
 * Checks a result panel that is assembled in code instead of loaded from a scene. The fixture's
 * constructor wires rows, stars and canvases into the panel and runs one frame; the test then
 * hands over the mission figures, asks for the result and reads texts, sums and stars without
 * letting time pass. Hiding the canvases comes last.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/UiLevelComplete.h"
#include "ui/UiResultStars.h"
#include "ui/UiScoreEntity.h"

#include <gtest/gtest.h>

#include <string>

namespace hunt::test {
namespace {

using namespace KorvelScripts;

// The simpler result panel, built by hand: three rows whose events copy their value into the value
// label, three stars and two canvases.
class LevelCompletePanel : public EngineFixture {
protected:
    LevelCompletePanel() {
        engine::GameObject* root = engine::GameObject::Create("Result");
        root->AddComponent<engine::Canvas>();
        panel_ = root->AddComponent<UiLevelComplete>();
        for (engine::Ref<UiScoreEntity>* row :
             {&panel_->clsResultScores.LevelReward, &panel_->clsResultScores.AnimalsHunted,
              &panel_->clsResultScores.GrandTotal}) {
            engine::GameObject* go = engine::GameObject::Create("Row", root->transform());
            auto* entity = go->AddComponent<UiScoreEntity>();
            entity->label = "caption";
            entity->txtLabel =
                engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Text>();
            entity->txtValue =
                engine::GameObject::Create("Value", go->transform())->AddComponent<engine::Text>();
            // Stands in for the row's animation by copying the target straight into the text. A
            // zero target is skipped, so a row enabled before it has a value does not overwrite
            // its text with 0.
            entity->ultOnEnableEvents.AddListener([entity] {
                if (entity->targetValue != 0) {
                    entity->txtValue->SetText(std::to_string(entity->targetValue));
                }
            });
            *row = entity;
        }
        auto* stars = root->AddComponent<UiResultStars>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* holder = engine::GameObject::Create("Holder", root->transform());
            // Holders start switched off, so one found active later was lit by the panel.
            holder->SetActive(false);
            stars->StarHolders.emplace_back(holder);
            stars->stars.emplace_back(engine::GameObject::Create("Star", holder->transform()));
        }
        panel_->clsScripts.UiResultStars = stars;
        for (int i = 0; i < 2; ++i) {
            panel_->canvases.emplace_back(
                engine::GameObject::Create("Canvas", root->transform())->AddComponent<engine::Canvas>());
        }
        // The frame runs only after the wiring is complete, so start-up code that needs a frame
        // finds its references in place.
        Frames(1);
    }

    UiLevelComplete* panel_ = nullptr;
};

TEST_F(LevelCompletePanel, FillsTheRowsAndStarsAtOnce) {
    // The figures have to be handed over before LevelCompleted is called. 100 + 3 * 100 = 400 is
    // the grand total.
    panel_->FncLevelCompleted(100, 3, 100);
    panel_->LevelCompleted();
    EXPECT_EQ(panel_->clsResultScores.LevelReward->txtValue->text(), "100");
    EXPECT_EQ(panel_->clsResultScores.AnimalsHunted->txtValue->text(), "3 x 100");
    EXPECT_EQ(panel_->clsResultScores.GrandTotal->txtValue->text(), "400");
    EXPECT_EQ(panel_->clsResultScores.GrandTotal->txtLabel->text(), "caption");
    EXPECT_EQ(panel_->grandTotal, 400);
    EXPECT_EQ(panel_->currentMoney, 400);
    // The money target is twice the total, 400 + 400, while the current value stays at 400.
    EXPECT_EQ(panel_->targetMoney, 800);
    EXPECT_EQ(panel_->clsScripts.UiResultStars->starsCollected, 3);
    for (const auto& holder : panel_->clsScripts.UiResultStars->StarHolders) {
        EXPECT_TRUE(holder->activeSelf());
    }
    panel_->HideAllCanvases();
    for (const auto& canvas : panel_->canvases) {
        EXPECT_FALSE(canvas->enabled());
    }
}

} // namespace
} // namespace hunt::test
