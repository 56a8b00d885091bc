/*
 * Checks textures and sprites on pixel data in memory. Textures are filled by hand, built from
 * JSON records through Resources, or decoded from PNG bytes, and their pixels are then read back
 * with the bottom row first. The failure cases share one pattern: bad input leaves a usable
 * texture behind, with its former pixels or a fallback, and the log is where the cause is looked
 * for.
 */
#include "engine/assets/AssetReader.h"
#include "engine/assets/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using TextureTests = hunt::test::EngineFixture;

TEST_F(TextureTests, PixelsAreStoredBottomRowFirstAndApplyBumpsTheVersion) {
    Texture2D tex(3, 2, Color::black);
    auto before = tex.version();
    tex.SetPixel(2, 1, Color::red);
    tex.SetPixel(5, 5, Color::green); // outside: ignored
    EXPECT_EQ(tex.version(), before) << "SetPixel alone must not schedule an upload";
    tex.Apply();
    EXPECT_GT(tex.version(), before);
    // Row 1, column 2 of a texture 3 wide is index 1 * 3 + 2 = 5.
    EXPECT_EQ(tex.GetPixels32()[5], Color32(255, 0, 0, 255));
    EXPECT_EQ(tex.GetPixel(2, 1), Color::red);
}

TEST_F(TextureTests, GetPixelOutsideFollowsWrapMode) {
    Texture2D tex(4, 1, Color::black);
    tex.SetPixel(0, 0, Color::red);
    tex.SetPixel(3, 0, Color::blue);
    struct Case {
        TextureWrapMode mode;
        int x;
        Color expected;
    };
    // Repeat takes 4 to 0 and -1 to 3. Mirror shows the edge texel twice, 0 1 2 3 3 2 1 0, so 4
    // reads 3 and -1 reads 0. MirrorOnce clamps far outside, so 12 reads 3. The inner texels are
    // black, so an index that slips towards the middle shows.
    const Case cases[] = {
        {TextureWrapMode::Repeat, 4, Color::red},      {TextureWrapMode::Repeat, -1, Color::blue},
        {TextureWrapMode::Clamp, 9, Color::blue},      {TextureWrapMode::Clamp, -3, Color::red},
        {TextureWrapMode::Mirror, 4, Color::blue},     {TextureWrapMode::Mirror, -1, Color::red},
        {TextureWrapMode::MirrorOnce, -1, Color::red}, {TextureWrapMode::MirrorOnce, 12, Color::blue},
    };
    for (const Case& c : cases) {
        tex.SetWrapMode(c.mode);
        EXPECT_EQ(tex.GetPixel(c.x, 0), c.expected) << "mode " << static_cast<int>(c.mode) << " x " << c.x;
    }
}

TEST_F(TextureTests, SetPixels32OfTheWrongLengthIsLoggedAndIgnored) {
    Texture2D tex(2, 2, Color::white);
    // A 2 by 2 texture needs four pixels. With three, not even the first may be copied, so it
    // stays white.
    std::vector<Color32> three(3, Color32(0, 0, 0, 255));
    tex.SetPixels32(three);
    EXPECT_EQ(tex.GetPixel(0, 0), Color::white);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "SetPixels32"), 1);
}

TEST_F(TextureTests, ProceduralFormsFromJson) {
    Resources::AddJson("Grad", {{"width", 4},
                                {"height", 8},
                                {"generate", "VerticalGradient"},
                                {"color", "#000000"},
                                {"color2", "#FFFFFF"},
                                {"wrapMode", "Clamp"},
                                {"filterMode", "Point"}});
    Resources::AddJson("Check", {{"width", 4},
                                 {"height", 4},
                                 {"generate", "Checker"},
                                 {"color", "#FF0000"},
                                 {"color2", "#0000FF"},
                                 {"cellSize", 2}});
    Resources::AddJson("Fog", {{"width", 16},
                               {"height", 16},
                               {"generate", "Noise"},
                               {"color", "#000000"},
                               {"color2", "#FFFFFF"},
                               {"noiseScale", 4},
                               {"seed", 3}});
    auto* grad = Resources::Load<Texture2D>("Grad");
    ASSERT_NE(grad, nullptr);
    EXPECT_EQ(grad->width(), 4);
    EXPECT_EQ(grad->height(), 8);
    EXPECT_EQ(grad->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(grad->filterMode(), FilterMode::Point);
    EXPECT_EQ(grad->GetPixel(0, 0), Color::black);
    // Row 0 is the bottom, and row 7 has to reach the second colour in full, so the blend runs
    // over height - 1 = 7 steps. Over 8 it would stop at 0.875.
    EXPECT_EQ(grad->GetPixel(0, 7), Color::white);

    auto* check = Resources::Load<Texture2D>("Check");
    ASSERT_NE(check, nullptr);
    // Cells are 2 texels wide, so the three pixels fall in cells (0, 0), (1, 0) and (1, 1). An
    // even sum of the cell numbers takes the first colour, an odd one the second.
    EXPECT_EQ(check->GetPixel(0, 0), Color::red);
    EXPECT_EQ(check->GetPixel(2, 0), Color::blue);
    EXPECT_EQ(check->GetPixel(2, 2), Color::red);

    auto* fog = Resources::Load<Texture2D>("Fog");
    ASSERT_NE(fog, nullptr);
    // Starting at the opposite ends lets the first pixel set both. A blend from black to white
    // keeps the channels equal, so red is enough.
    float lo = 1;
    float hi = 0;
    for (const Color32& p : fog->GetPixels32()) {
        lo = std::min(lo, p.r / 255.0f);
        hi = std::max(hi, p.r / 255.0f);
    }
    EXPECT_GT(hi - lo, 0.3f) << "noise should vary across the texture";
}

TEST_F(TextureTests, BadJsonKeepsDefaultsAndLogs) {
    // A negative width and an unknown generator must still give a texture at least one texel wide.
    // The record below names an image that cannot be found and has to load as magenta, not as
    // null.
    Resources::AddJson("Odd", {{"width", -5}, {"generate", "Plaid"}});
    Resources::AddJson("Gone", {{"image", "no/such/file.png"}});
    auto* odd = Resources::Load<Texture2D>("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_GE(odd->width(), 1);
    EXPECT_GE(log_.Count(LogLevel::Warning, "Plaid"), 1);
    auto* gone = Resources::Load<Texture2D>("Gone");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->GetPixel(0, 0), Color::magenta);
}

TEST_F(TextureTests, LoadImageRoundTripsAPngAndRejectsGarbage) {
    // Four different pixels, so a flip of rows or columns shows, and one has alpha 128 to prove
    // that alpha is kept.
    PixelImage image{2,
                     2,
                     {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255),
                      Color32(255, 255, 255, 128)}};
    std::vector<std::uint8_t> png = ImageCodec::EncodePng(image);
    ASSERT_FALSE(png.empty());
    Texture2D tex;
    ASSERT_TRUE(tex.LoadImage(png));
    EXPECT_EQ(tex.width(), 2);
    EXPECT_EQ(tex.GetPixels32(), image.pixels) << "row order must survive encode and decode";

    std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5};
    EXPECT_FALSE(tex.LoadImage(garbage));
    // Counted before the missing file is tried below, so the one warning belongs to the garbage
    // bytes.
    EXPECT_EQ(log_.Count(LogLevel::Warning, "cannot decode image: Image not of any known type"), 1)
        << "the decoder's reason reaches the log";
    EXPECT_EQ(tex.width(), 2) << "a failed load keeps the texture";
    EXPECT_FALSE(tex.LoadImage(std::filesystem::path(dataFolder_.path()) / "missing.png"));
}

TEST_F(TextureTests, WhiteTextureIsSharedPerEngine) {
    Texture2D* white = Texture2D::whiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white, Texture2D::whiteTexture());
    EXPECT_EQ(white->GetPixel(1, 1), Color::white);
}

TEST_F(TextureTests, SpriteUvAndRecordForm) {
    auto* tex = Resources::Add("Atlas", std::make_unique<Texture2D>(64, 32));
    Sprite s = Sprite::Create(tex, Rect(16, 8, 32, 16), {0, 1});
    EXPECT_TRUE(s);
    // Pixels over texture size: 16 / 64, 8 / 32, 32 / 64 and 16 / 32.
    EXPECT_EQ(s.uvRect(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_FALSE(Sprite{});

    // The record gives the texture by name, which resolves to the one added above. The four border
    // numbers fill the vector in order, so the last one ends up in w.
    nlohmann::json j = {{"texture", "Atlas"}, {"border", {1, 2, 3, 4}}};
    AssetReader in(j, "memory");
    Sprite read;
    read.Read(in);
    EXPECT_EQ(read.texture, tex);
    EXPECT_EQ(read.rect, Rect(0, 0, 64, 32)) << "a missing rect means the whole texture";
    EXPECT_EQ(read.border.w, 4.0f);
}
