/*
 * Checks a text label that counts from one number up to another, one step a frame. The fixture
 * puts label and counter on the same object under a canvas and counts end events in ends_; Shown()
 * records the label frame by frame, so the whole roll can be compared with a list.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/UiCounterEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hunt::test {
namespace {

using KorvelScripts::UiCounterEffect;

class CounterEffect : public EngineFixture {
protected:
    CounterEffect() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("Total", canvas->transform());
        label_ = go->AddComponent<engine::Text>();
        label_->SetText("start");
        counter_ = go->AddComponent<UiCounterEffect>();
        counter_->ultCounterEndEvents.AddListener([this] { ++ends_; });
    }
    // The label after each of `frames` frames.
    std::vector<std::string> Shown(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            shown.push_back(label_->text());
        }
        return shown;
    }

    engine::Text* label_ = nullptr;
    UiCounterEffect* counter_ = nullptr;
    int ends_ = 0;
};

TEST_F(CounterEffect, RollsUpAStepPerFrameAndEndsOnceOnTheTarget) {
    struct Case {
        float speed;
        int from;
        int to;
        std::vector<std::string> shown;
    };
    // The step is a whole number, so 10.9 counts like 10, and the last step stops at the target:
    // 20 + 10 shows 25. The first step is visible after one frame, and frames after the arrival
    // change nothing.
    for (const Case& c :
         {Case{10.0f, 0, 25, {"10", "20", "25", "25"}}, Case{10.9f, 0, 25, {"10", "20", "25", "25"}},
          // A step below 1 would never arrive.
          Case{0.5f, 0, 3, {"1", "2", "3", "3"}}, Case{9.0f, 400, 418, {"409", "418", "418", "418"}}}) {
        // One counter serves every case, so its end events are counted afresh.
        ends_ = 0;
        counter_->countSpeed = c.speed;
        counter_->ShowCounterEffect(c.from, c.to);
        EXPECT_EQ(Shown(4), c.shown) << c.speed << " " << c.from << " " << c.to;
        EXPECT_EQ(ends_, 1);
        EXPECT_EQ(counter_->currentValue, c.to);
    }
}

TEST_F(CounterEffect, NoRollWhenTheTargetIsNotAbove) {
    for (auto [from, to] : {std::pair{25, 25}, {30, 20}}) {
        counter_->ShowCounterEffect(from, to);
        // "start" is the fixture's text: the label is not even set to the target.
        EXPECT_EQ(Shown(3), (std::vector<std::string>{"start", "start", "start"}));
        EXPECT_EQ(ends_, 0);
    }
}

} // namespace
} // namespace hunt::test
