/*
 * Operates a slider by pointer and by code, and checks its value, what it reports to a listener
 * and where its fill and handle lie on the screen. The track is 200 pixels long for a range of 10,
 * so one unit is 20 pixels. Dragging keeps the point at which the handle was grabbed, while a
 * press elsewhere on the track takes the value under the pointer.
 */
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A 200 x 20 slider across the screen's middle (x 300 to 500), 0 to 10, with a fill and a
// 20-pixel handle.
class SliderTests : public hunt::test::UiFixture {
protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        RectTransform* root = MakeRect("Slider", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
        root->gameObject()->AddComponent<Image>();
        RectTransform* fillArea = MakeRect("Fill Area", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        fill = MakeRect("Fill", fillArea, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        fillImage = fill->gameObject()->AddComponent<Image>();
        RectTransform* slideArea = MakeRect("Handle Slide Area", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        handle = MakeRect("Handle", slideArea, {0, 0}, {0, 1}, {0, 0}, {20, 0});
        handle->gameObject()->AddComponent<Image>();
        slider = root->gameObject()->AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->SetMaxValue(10);
        // Attached last, so the list holds only what a test itself causes.
        slider->onValueChanged().AddListener([this](float v) { values.push_back(v); });
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    Image* fillImage = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

} // namespace

TEST_F(SliderTests, DraggingTheHandleChangesTheValueAndReportsIt) {
    ASSERT_NEAR(Centre(handle).x, 300, 1e-3f);
    DragPointer({300, 300}, {400, 300}, 4);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    // Four moves of 25 pixels, each worth 25 / 20 = 1.25 and each reported once.
    EXPECT_EQ(values, (std::vector<float>{1.25f, 2.5f, 3.75f, 5.0f}));
    EXPECT_NEAR(Centre(handle).x, 400, 1e-3f);
    // The fill reaches from the start to the value.
    EXPECT_TRUE(hunt::test::RectNear(ScreenRect(fill), Rect(300, 290, 100, 20)));
}

TEST_F(SliderTests, GrabbingTheHandleOffCentreKeepsTheGrabPoint) {
    // Six pixels right of the handle's centre but still on the handle, so nothing changes yet. The
    // move of 50 pixels then gives 50 / 20 = 2.5; a handle that jumped its centre to the pointer
    // would give 56 / 20 = 2.8.
    Press({306, 300});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(values.empty());
    Move({356, 300});
    Release({356, 300});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
}

TEST_F(SliderTests, PressesAlongTheTrackSetTheValueThere) {
    struct Case {
        std::string name;
        float pressX;
        bool wholeNumbers;
        Slider::Direction direction;
        float expected;
    };
    for (const Case& c : std::vector<Case>{
             {"left to right", 450, false, Slider::Direction::LeftToRight, 7.5f},
             {"whole numbers round", 433, true, Slider::Direction::LeftToRight, 7.0f},
             {"right to left", 350, false, Slider::Direction::RightToLeft, 7.5f},
             {"past the end stops at the maximum", 495, false, Slider::Direction::LeftToRight, 9.75f}}) {
        // At zero the handle sits at the track's start, so the press below meets bare track. On
        // the handle it would only grab it and leave the value as it is.
        slider->SetValueWithoutNotify(0);
        slider->SetWholeNumbers(c.wholeNumbers);
        slider->SetDirection(c.direction);
        // 450 gives 150 / 20 = 7.5, and 433 gives 6.65, rounded to 7. From right to left the
        // distance counts from 500, so 350 gives 7.5 again.
        Click({c.pressX, 300});
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.name;
    }
}

TEST_F(SliderTests, ANonInteractableSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    DragPointer({300, 300}, {450, 300});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(values.empty());
}

TEST_F(SliderTests, ValuesStayInRangeAndQuietSetsDoNotReport) {
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->SetValueWithoutNotify(4);
    // The quiet 4 is missing from the list although the value did change.
    EXPECT_EQ(values, (std::vector<float>{10.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    // Narrowing the range pulls the value in and reports it.
    slider->SetMaxValue(2);
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_FLOAT_EQ(values.back(), 2.0f);
}

TEST_F(SliderTests, AFilledFillImageShowsTheValueAsItsFillAmount) {
    fillImage->SetType(Image::Type::Filled);
    fillImage->SetFillMethod(Image::FillMethod::Horizontal);
    slider->SetValue(3);
    EXPECT_FLOAT_EQ(fillImage->fillAmount(), 0.3f);
    // The fill keeps the track's full width, since the image itself shows the share. With an image
    // that is not filled the rectangle is narrowed instead, to 100 pixels at value 5.
    EXPECT_TRUE(hunt::test::RectNear(ScreenRect(fill), Rect(300, 290, 200, 20)));
}
