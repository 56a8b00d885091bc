/*
 * Tests a rotator that spins a target by itself and takes its direction from horizontal drags.
 * Setup builds the weapon browser scene and takes the rotator and its target from it. One test
 * goes through the event system with Drag(), the other calls OnDrag() with hand-made event data to
 * check single cases.
 */
#include "content/scenes/WeaponBrowserPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/SO_MainManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/UiDragRotateObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace KorvelScripts;

// Degrees turned from `from` to `to` in the increasing direction, across the wrap at 360. From 355
// to 5 gives fmod(370, 360) = 10; the added 720 keeps the value positive, as fmod takes the sign
// of its first argument.
float Turned(float from, float to) {
    return std::fmod(to - from + 720.0f, 360.0f);
}

// The drag rotator over the browse-only viewer's window, driven by pointer drags.
class UiDragRotateObjectTest : public hunt::test::FrameworkFixture {
protected:
    void SetUp() override {
        hunt::content::scenes::BuildWeaponBrowser();
        Frames(2);
        rotator_ = engine::FindObjectOfType<UiDragRotateObject>();
        ASSERT_NE(rotator_, nullptr);
        // Kept apart from the rotator's own reference, so a test can clear that one and still
        // watch the object.
        target_ = rotator_->targetToRotate.get();
        ASSERT_NE(target_, nullptr);
    }
    // Drags a pointer across the window by `dx` pixels, through the event system, a move a frame.
    void Drag(float dx) {
        auto corners = rotator_->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f,
                                     (corners[0].y + corners[2].y) * 0.5f};
        engine::EventSystem& events = *engine::EventSystem::current();
        events.InjectPointer(-1, centre, engine::PointerAction::Down);
        Frames(1);
        // For 120 the pointer goes to 30, 60, 90 and 120 from the centre.
        for (int i = 1; i <= 4; ++i) {
            events.InjectPointer(-1, centre + engine::Vector2(dx * static_cast<float>(i) / 4.0f, 0.0f),
                                 engine::PointerAction::Move);
            Frames(1);
        }
        // Released where the last move ended, so the release adds no movement.
        events.InjectPointer(-1, centre + engine::Vector2(dx, 0.0f), engine::PointerAction::Up);
        Frames(1);
    }

    UiDragRotateObject* rotator_ = nullptr;
    engine::Transform* target_ = nullptr;
};

TEST_F(UiDragRotateObjectTest, TurnsItsTargetByItselfAndTheOtherWayAfterADragToTheRight) {
    const float before = target_->localEulerAngles().y;
    Seconds(1.0f);
    EXPECT_NEAR(Turned(before, target_->localEulerAngles().y), 10.0f, 0.5f);
    EXPECT_EQ(rotator_->transform()->localEulerAngles().y, 0.0f) << "its own object stays put";

    Drag(120.0f);
    EXPECT_EQ(rotator_->rotateDirection, -1.0f);
    EXPECT_GT(rotator_->deltaX, 0.0f);
    const float after = target_->localEulerAngles().y;
    Seconds(1.0f);
    // The arguments are swapped because the target now turns towards smaller angles; in the usual
    // order 10 degrees back would read as 350.
    EXPECT_NEAR(Turned(target_->localEulerAngles().y, after), 10.0f, 0.5f);
}

TEST_F(UiDragRotateObjectTest, VerticalDragsNeitherTiltNorChangeTheDirectionAndNoTargetTurnsNothing) {
    // With its own spin off, a change could only come from the drag.
    rotator_->autoRotate = false;
    const engine::Quaternion before = target_->localRotation();
    engine::PointerEventData drag;
    drag.delta = {0.0f, 40.0f};
    rotator_->OnDrag(drag);
    EXPECT_EQ(rotator_->rotateDirection, 1.0f);
    EXPECT_EQ(rotator_->deltaY, 0.0f);
    EXPECT_EQ(target_->localRotation(), before);

    drag.delta = {-40.0f, 0.0f};
    rotator_->targetToRotate = nullptr;
    rotator_->OnDrag(drag);
    EXPECT_EQ(rotator_->rotateDirection, 1.0f);
    EXPECT_EQ(target_->localRotation(), before);
    rotator_->autoRotate = true;
    Seconds(0.5f);
    EXPECT_EQ(target_->localRotation(), before);
}

} // namespace
