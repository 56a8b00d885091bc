/*
 * Checks the mesh an Image builds when filled, sliced or kept in proportion, by measuring geometry
 * instead of comparing vertex lists. The fixture shows half of a texture in a 200 x 100 image; a
 * test changes settings and asks Mesh() for a fresh mesh. The free functions then reduce that mesh
 * to its covered area, whether it covers a point, and whether the texture lies where the whole
 * picture would have put it. Coordinates are local to the image, with y pointing up.
 */
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIMesh.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Twice the signed area of the triangle o, a, b, positive when the turn from a to b around o is
// anticlockwise. With o (0, 0), a (1, 0) and b (0, 1) it gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::abs(Cross(a, b, c)) * 0.5f;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // A flattened triangle has to be turned away here. For a point anywhere on its line the cross
    // products below are zero, so neither sign shows up and the point would count as inside,
    // however far off.
    if (TriangleArea(a, b, c) < 1e-6f) {
        return false;
    }
    float d1 = Cross(a, b, p);
    float d2 = Cross(b, c, p);
    float d3 = Cross(c, a, p);
    // Comparing the signs with each other makes either winding work. A zero, meaning a point on an
    // edge's line, sets neither flag, so points on the outline count as inside.
    bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// The area a mesh covers (its quads do not overlap).
float Area(const UIMesh& mesh) {
    float area = 0;
    for (const UIQuad& q : mesh.quads()) {
        // The quad is cut along the diagonal from corner 0 to corner 2. A fourth corner folded
        // onto the third makes the second triangle add nothing.
        area += TriangleArea(q.corners[0], q.corners[1], q.corners[2]) +
                TriangleArea(q.corners[0], q.corners[2], q.corners[3]);
    }
    return area;
}

bool Covers(const UIMesh& mesh, Vector2 p) {
    for (const UIQuad& q : mesh.quads()) {
        if (InTriangle(p, q.corners[0], q.corners[1], q.corners[2]) ||
            InTriangle(p, q.corners[0], q.corners[2], q.corners[3])) {
            return true;
        }
    }
    return false;
}

// True when every drawn corner samples the texture where the whole picture over `rect` would.
::testing::AssertionResult TextureFollowsPosition(const UIMesh& mesh, const Rect& rect, const Rect& uv) {
    for (const UIQuad& q : mesh.quads()) {
        // The order matters: from the minimum corner up, across and down again, matched with
        // q.corners index by index.
        Vector2 uvs[4] = {{q.uv.x, q.uv.y},
                          {q.uv.x, q.uv.y + q.uv.height},
                          {q.uv.x + q.uv.width, q.uv.y + q.uv.height},
                          {q.uv.x + q.uv.width, q.uv.y}};
        for (int i = 0; i < 4; ++i) {
            // A folded fourth corner draws nothing; its coordinates do not matter.
            if (i == 3 && q.corners[3] == q.corners[2]) {
                continue;
            }
            Vector2 p = q.corners[i];
            // With the fixture's sprite, whose uv rectangle starts at x 0.25 and is 0.5 wide, a
            // corner at x -50 lies a quarter along the image and must sample 0.25 + 0.25 * 0.5 =
            // 0.375.
            Vector2 want{uv.x + (p.x - rect.x) / rect.width * uv.width,
                         uv.y + (p.y - rect.y) / rect.height * uv.height};
            if ((uvs[i] - want).magnitude() > 1e-4f) {
                return ::testing::AssertionFailure()
                       << "corner (" << p.x << ", " << p.y << ") samples (" << uvs[i].x << ", " << uvs[i].y
                       << ") instead of (" << want.x << ", " << want.y << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class ImageTests : public hunt::test::UiFixture {
protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        image = MakeImage("Image", canvas, {0, 0}, {200, 100});
        texture = std::make_unique<Texture2D>(64, 32);
        // The region runs from x 16 to 48 of 64, so a mesh that lost the sprite's offset would
        // fail TextureFollowsPosition(). The sprite gets a raw pointer; the fixture owns the
        // texture through the test.
        image->SetSprite(Sprite::Create(texture.get(), Rect(16, 0, 32, 32)));
    }
    UIMesh Mesh() const {
        UIMesh mesh;
        image->PopulateMesh(mesh);
        return mesh;
    }
    // The image's local rectangle: 200 x 100 around its centre.
    const Rect local{-100, -50, 200, 100};
    Image* image = nullptr;
    std::unique_ptr<Texture2D> texture;
};

} // namespace

TEST_F(ImageTests, FillAmountIsKeptBetweenZeroAndOne) {
    for (auto [set, expected] :
         std::vector<std::pair<float, float>>{{-0.5f, 0}, {0.3f, 0.3f}, {1.7f, 1}, {1, 1}}) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->fillAmount(), expected) << set;
    }
}

TEST_F(ImageTests, LinearFillsCoverTheirShareFromTheOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        Rect expected;
    };
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.25f);
    // A quarter of the width is 50 and of the height 25, so filling from the right starts at 100 -
    // 50 = 50 and from the top at 50 - 25 = 25.
    for (const Case& c : std::vector<Case>{{Image::FillMethod::Horizontal,
                                            static_cast<int>(Image::OriginHorizontal::Left),
                                            {-100, -50, 50, 100}},
                                           {Image::FillMethod::Horizontal,
                                            static_cast<int>(Image::OriginHorizontal::Right),
                                            {50, -50, 50, 100}},
                                           {Image::FillMethod::Vertical,
                                            static_cast<int>(Image::OriginVertical::Bottom),
                                            {-100, -50, 200, 25}},
                                           {Image::FillMethod::Vertical,
                                            static_cast<int>(Image::OriginVertical::Top),
                                            {-100, 25, 200, 25}}}) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        UIMesh mesh = Mesh();
        ASSERT_EQ(mesh.quads().size(), 1u);
        const UIQuad& q = mesh.quads()[0];
        EXPECT_TRUE(hunt::test::RectNear(
            Rect::MinMaxRect(q.corners[0].x, q.corners[0].y, q.corners[2].x, q.corners[2].y), c.expected));
        EXPECT_TRUE(TextureFollowsPosition(mesh, local, image->sprite().uvRect()));
    }
    // An empty fill yields no quad at all, not one of zero width.
    image->SetFillAmount(0);
    EXPECT_TRUE(Mesh().quads().empty());
}

TEST_F(ImageTests, RadialFillsSweepFromTheirOriginInEitherDirection) {
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    struct Case {
        Image::Origin360 origin;
        bool clockwise;
        float amount;
        std::vector<Vector2> inside;
        std::vector<Vector2> outside;
    };
    // Points in each quarter of the 200 x 100 rectangle, just off the axes.
    Vector2 upperRight{60, 20}, upperLeft{-60, 20}, lowerLeft{-60, -20}, lowerRight{60, -20};
    // The sweep is measured as if the rectangle were square. The eighth clockwise from the left
    // ends on the corner (-100, 50), a triangle of 100 * 50 / 2 = 2500, or 0.125 of 20000; a true
    // 45 degree cut would end at (-50, 50) and cover 3750.
    std::vector<Case> cases = {
        {Image::Origin360::Top, true, 0.25f, {upperRight}, {upperLeft, lowerLeft, lowerRight}},
        {Image::Origin360::Top, false, 0.25f, {upperLeft}, {upperRight, lowerLeft, lowerRight}},
        {Image::Origin360::Bottom, true, 0.5f, {lowerLeft, upperLeft}, {upperRight, lowerRight}},
        {Image::Origin360::Right, false, 0.75f, {upperRight, upperLeft, lowerLeft}, {lowerRight}},
        {Image::Origin360::Left, true, 0.125f, {Vector2{-90, 10}}, {Vector2{-10, 40}, lowerLeft}},
        {Image::Origin360::Bottom,
         true,
         0.875f,
         // The eighth left out is the wedge just right of the bottom.
         {lowerLeft, upperLeft, upperRight, Vector2{80, -10}},
         {Vector2{10, -45}}},
    };
    for (const Case& c : cases) {
        image->SetFillOrigin(static_cast<int>(c.origin));
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        UIMesh mesh = Mesh();
        std::string name = std::to_string(static_cast<int>(c.origin)) + (c.clockwise ? " cw " : " ccw ") +
                           std::to_string(c.amount);
        // Eighths of a turn end on a corner or an axis, where the covered area is exact.
        EXPECT_NEAR(Area(mesh), c.amount * 200 * 100, 0.5f) << name;
        for (Vector2 p : c.inside) {
            EXPECT_TRUE(Covers(mesh, p)) << name << " should cover " << p.x << ", " << p.y;
        }
        for (Vector2 p : c.outside) {
            EXPECT_FALSE(Covers(mesh, p)) << name << " should not cover " << p.x << ", " << p.y;
        }
        EXPECT_TRUE(TextureFollowsPosition(mesh, local, image->sprite().uvRect())) << name;
    }
}

TEST_F(ImageTests, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
    image->SetSprite(Sprite::Create(texture.get(), Rect(16, 0, 32, 32), {0.5f, 0.5f}, {8, 4, 8, 12}));
    image->SetType(Image::Type::Sliced);
    UIMesh mesh = Mesh();
    ASSERT_EQ(mesh.quads().size(), 9u);
    // The middle piece (fifth) spans the rectangle less the borders; its texture is the sprite's middle.
    const UIQuad& middle = mesh.quads()[4];
    // The borders are left 8, bottom 4, right 8 and top 12, so the middle starts at (-100 + 8, -50
    // + 4) and measures 200 - 16 by 100 - 16. In the texture it starts at x 16 + 8 = 24.
    EXPECT_TRUE(hunt::test::RectNear(
        Rect::MinMaxRect(middle.corners[0].x, middle.corners[0].y, middle.corners[2].x, middle.corners[2].y),
        Rect(-92, -46, 184, 84)));
    EXPECT_TRUE(hunt::test::RectNear(middle.uv, Rect(24.0f / 64, 4.0f / 32, 16.0f / 64, 16.0f / 32), 1e-5f));
    EXPECT_NEAR(Area(mesh), 200 * 100, 0.01f);
    image->SetFillCenter(false);
    EXPECT_EQ(Mesh().quads().size(), 8u);
}

TEST_F(ImageTests, PreservedAspectShrinksToTheSpritesProportions) {
    image->SetPreserveAspect(true);
    UIMesh mesh = Mesh();
    ASSERT_EQ(mesh.quads().size(), 1u);
    // A square sprite in a 200 x 100 rectangle: 100 x 100 about the pivot.
    const UIQuad& q = mesh.quads()[0];
    // Height is the tighter limit: 200 / 32 is 6.25 but 100 / 32 is 3.125, and 32 * 3.125 = 100.
    EXPECT_TRUE(
        hunt::test::RectNear(Rect::MinMaxRect(q.corners[0].x, q.corners[0].y, q.corners[2].x, q.corners[2].y),
                             Rect(-50, -50, 100, 100)));
    // The preferred width is the sprite's own 32, not the 100 drawn.
    EXPECT_FLOAT_EQ(image->preferredWidth(), 32);
}
