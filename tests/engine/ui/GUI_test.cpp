/*
 * Draws immediate-mode GUI from an OnGUI callback and checks the geometry that ends up in the
 * renderer's GUI draw list, along with button clicks. Overlay runs a test's lambda in the GUI
 * pass, so a frame must run before the list or a click count is read. GUI rectangles count y from
 * the top, while vertices and pointer input count it from the bottom.
 */
#include "engine/core/Behaviour.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <memory>

using namespace engine;

namespace {

// Runs a drawing function in each OnGUI pass.
class Overlay : public Behaviour {
public:
    explicit Overlay(std::function<void()> draw) : draw_(std::move(draw)) {}
    void OnGUI() override { draw_(); }

private:
    std::function<void()> draw_;
};

class ImmediateGui : public hunt::test::UiFixture {
protected:
    ImmediateGui() { Renderer::Instance(); }
    const DrawList2D& list() const { return Renderer::Instance().guiDrawList2D(); }
    // Screen-space bounds of the quad starting at vertex `first`.
    Rect QuadAt(std::size_t first) const {
        const auto& v = list().vertices();
        return Rect::MinMaxRect(v[first].position.x, v[first].position.y, v[first + 2].position.x,
                                v[first + 2].position.y);
    }
};

} // namespace

TEST_F(ImmediateGui, TexturesAndBoxesGoToTheGuiListWithTopLeftCoordinates) {
    Texture2D texture(4, 4);
    GameObject::Create("overlay")->AddComponent<Overlay>([&] {
        // A full-screen rectangle looks the same with y flipped or not, so the box below is what
        // proves the conversion.
        GUI::DrawTexture(Rect(0, 0, 800, 600), &texture);
        GUI::SetColor({1, 1, 1, 0.5f});
        GUI::Box(Rect(20, 60, 300, 40));
        GUI::SetColor(Color::white);
    });
    Frames(1);
    ASSERT_EQ(list().vertices().size(), 8u);
    EXPECT_TRUE(hunt::test::RectNear(QuadAt(0), Rect(0, 0, 800, 600)));
    EXPECT_EQ(list().commands()[0].texture, &texture);
    // 60 from the top of a 600 pixel screen, 40 tall: y 500 to 540 from the bottom.
    EXPECT_TRUE(hunt::test::RectNear(QuadAt(4), Rect(20, 500, 300, 40)));
    EXPECT_FLOAT_EQ(list().vertices()[4].color.a, GUI::skin().box.backgroundColor.a * 0.5f);
}

TEST_F(ImmediateGui, LabelsDrawTheirTextInsideTheirRectangle) {
    GameObject::Create("score")->AddComponent<Overlay>(
        [] { GUI::Label(Rect(20, 20, 300, 40), "SCORE 10", 35, Color::black); });
    Frames(1);
    const auto& v = list().vertices();
    ASSERT_EQ(v.size(), 7u * 4u); // the space draws nothing
    for (std::size_t i = 0; i < v.size(); ++i) {
        // From the bottom, the label spans 600 - 20 - 40 = 540 to 580.
        EXPECT_TRUE(Rect(20, 540, 300, 40).Contains(v[i].position)) << i;
        EXPECT_EQ(v[i].color, Color::black);
    }
    EXPECT_TRUE(list().commands()[0].alphaIsCoverage);
}

TEST_F(ImmediateGui, AButtonReportsAClickReleasedOverIt) {
    int clicks = 0;
    GameObject::Create("menu")->AddComponent<Overlay>([&] {
        if (GUI::Button(Rect(100, 100, 200, 50), "Play")) {
            ++clicks;
        }
    });
    Frames(1);
    // The button covers x 100 to 300 and, from the bottom, y 450 to 500.
    Click({150, 470});
    // The click is noticed inside OnGUI, so it takes a frame after the input before Button can
    // return true.
    Frames(1);
    EXPECT_EQ(clicks, 1);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    Press({150, 470});
    // The press was on the button but y 200 is well below it, so no click may follow.
    Release({150, 200});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ImmediateGui, CallsOutsideTheGuiPassAreIgnored) {
    Frames(1);
    GUI::Label(Rect(0, 0, 100, 20), "late");
    EXPECT_TRUE(list().vertices().empty());
    EXPECT_FALSE(GUI::Button(Rect(0, 0, 100, 20), "late"));
    // Two calls were made outside the pass, but one warning is expected in total.
    EXPECT_EQ(log_.Count(LogLevel::Warning, "OnGUI"), 1);
}
