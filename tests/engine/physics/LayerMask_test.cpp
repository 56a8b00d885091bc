/*
 * Checks the mapping between layer numbers and names, and the bit masks built from those names.
 * Names that a test sets belong to the current engine run, so a restart brings back the built-in
 * table.
 */
#include "engine/physics/LayerMask.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

using LayerNames = hunt::test::EngineFixture;

TEST_F(LayerNames, BuiltInLayersHaveTheirUsualNames) {
    struct Case {
        int layer;
        const char* name;
    };
    const Case cases[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
    }
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::NameToLayer("Nothing Here"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
}

TEST_F(LayerNames, ContentNamesItsOwnLayersForTheRun) {
    LayerMask::SetLayerName(8, "Animal");
    LayerMask::SetLayerName(10, "Ground");
    EXPECT_EQ(LayerMask::NameToLayer("Animal"), 8);
    EXPECT_EQ(LayerMask::GetMask("Animal", "Ground"), (1 << 8) | (1 << 10));
    // A name without a layer adds no bit, so the mask is that of "Ground" alone: 1 << 10 = 1024.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Missing"}), 1 << 10);
    EXPECT_EQ(LayerMask::GetMask("Default"), 1);
    LayerMask::SetLayerName(40, "Oops");
    EXPECT_EQ(log_.Count(LogLevel::Warning, "out of range"), 1);
    Restart();
    EXPECT_EQ(LayerMask::NameToLayer("Animal"), -1) << "a new run starts from the built-in names";
}

TEST_F(LayerNames, AMaskConvertsToAndFromItsBits) {
    LayerMask mask = LayerMask::GetMask("Water", "UI");
    EXPECT_TRUE(mask.Contains(4));
    EXPECT_TRUE(mask.Contains(5));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_FALSE(mask.Contains(-1));
    int bits = mask;
    // Water is layer 4 and UI is layer 5: 16 + 32 = 48 = 0x30.
    EXPECT_EQ(bits, 0x30);
    // Bit 31 is the sign bit of a 32-bit int, so the highest layer is tested with a negative mask.
    EXPECT_TRUE(LayerMask(~0).Contains(31));
}
