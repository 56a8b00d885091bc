/*
 * Runs the same random queries through a pruned and a plain version of the world queries and
 * demands identical results, down to the bits of the floats. The plain version serves as the
 * reference, for sweeps as well as for overlaps. Queries come in rounds, with the scene animated
 * and one frame run after each, so agreement is also checked after the scene has been updated.
 * Counts at the end make sure that enough queries hit something.
 */
#include "engine/physics/WorldQueries.h"

#include "engine/physics/ColliderEntry.h"
#include "tests/engine/physics/CrowdScene.h"

#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

using CrowdedSweeps = hunt::test::CrowdFixture;

// The shape of a random sweep: capsules as the controllers sweep them, now and then a sphere or a box.
std::unique_ptr<btConvexShape> SweptShape(hunt::test::CrowdScene& scene) {
    int kind = scene.Pick(0, 9);
    if (kind == 0) {
        return std::make_unique<btSphereShape>(scene.Uniform(0.1f, 0.6f));
    }
    if (kind == 1) {
        // Bullet takes half extents, so this box measures 0.6 by 1 by 0.6.
        return std::make_unique<btBoxShape>(btVector3(0.3f, 0.5f, 0.3f));
    }
    // Bullet's capsule height is the distance between the centres of its end caps, so the whole
    // shape is taller by two radii. A height near 0 is almost a sphere.
    return std::make_unique<btCapsuleShape>(scene.Uniform(0.15f, 0.7f), scene.Uniform(0.0f, 1.4f));
}

// A motion as the controller makes them: sideways, straight up or down, slanted, or tiny.
Vector3 SweepMotion(hunt::test::CrowdScene& scene) {
    switch (scene.Pick(0, 4)) {
    case 0:
        return {scene.Uniform(-1.5f, 1.5f), 0.0f, scene.Uniform(-1.5f, 1.5f)};
    case 1:
        return {0.0f, scene.Uniform(-1.2f, 1.2f), 0.0f};
    case 2:
        return {scene.Uniform(-1, 1), scene.Uniform(-1, 1), scene.Uniform(-1, 1)};
    case 3:
        // Motions this short put strain on rounding, where two ways of computing would differ
        // first.
        return {scene.Uniform(-0.01f, 0.01f), scene.Uniform(-0.01f, 0.01f), scene.Uniform(-0.01f, 0.01f)};
    default:
        return Vector3::down * scene.Uniform(0.2f, 3.0f);
    }
}

} // namespace

TEST_P(CrowdedSweeps, PrunedSweepsMatchBulletsOwnSweepBitForBit) {
    const float spread = 3.0f;
    Build(18, 6, spread);
    int hits = 0;
    int sweeps = 0;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 80; ++i) {
            std::unique_ptr<btConvexShape> shape = SweptShape(scene);
            Vector3 from = scene.SomewhereInTheCrowd(spread);
            Vector3 to = from + SweepMotion(scene);
            detail::QueryFilter filter = ControllerFilter();
            // Varying the filter makes both versions leave out the same colliders, not merely find
            // the same shapes.
            filter.hitTriggers = scene.Chance(0.2f);
            filter.skipPassiveControllers = scene.Chance(0.8f);
            detail::SweepResult fast;
            detail::SweepResult reference;
            bool hitFast = pruned().Sweep(*shape, from, to, filter, fast);
            bool hitPlain = plain->Sweep(*shape, from, to, filter, reference);
            ++sweeps;
            // The flags must agree before the results are compared. After a miss on both sides
            // there is nothing to compare, so the loop moves on.
            ASSERT_EQ(hitFast, hitPlain) << "round " << round << " sweep " << i;
            if (!hitPlain) {
                continue;
            }
            ++hits;
            EXPECT_EQ(fast.entry, reference.entry) << "round " << round << " sweep " << i;
            // Ordinary float comparison would accept 0 for -0, hence the comparison of bits.
            EXPECT_TRUE(hunt::test::SameBits(fast.distance, reference.distance)) << "sweep " << i;
            EXPECT_TRUE(hunt::test::SameBits(fast.point, reference.point)) << "sweep " << i;
            EXPECT_TRUE(hunt::test::SameBits(fast.normal, reference.normal)) << "sweep " << i;
        }
        scene.Animate();
        Frames(1);
    }
    // Most sweeps in a crowd run into something; a scene where nothing is hit would prove nothing.
    EXPECT_GT(hits, sweeps / 3);
}

TEST_P(CrowdedSweeps, PenetratingMatchesTheDeepEnoughOfBulletsOwnContactTestBitForBit) {
    const float spread = 3.0f;
    Build(18, 6, spread);
    int overlapping = 0;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 80; ++i) {
            Vector3 at = scene.SomewhereInTheCrowd(spread);
            detail::QueryFilter filter = ControllerFilter();
            std::unique_ptr<btConvexShape> shape = SweptShape(scene);
            float minDepth = scene.Chance(0.8f) ? 1e-3f : scene.Uniform(0.0f, 0.2f);
            std::vector<detail::Penetration> fast = pruned().Penetrating(*shape, at, filter, minDepth);
            std::vector<detail::Penetration> reference = plain->Penetrations(*shape, at, filter);
            // Drops what is not strictly deeper than the limit, so a depth equal to it goes too,
            // as does a NaN. The order of the rest is kept, which matters because the lists are
            // compared item by item.
            std::erase_if(reference, [&](const detail::Penetration& p) { return !(p.depth > minDepth); });
            // Stops the test on unequal sizes, since the loop below indexes both lists by the
            // length of the first.
            ASSERT_EQ(fast.size(), reference.size()) << "round " << round << " probe " << i;
            for (std::size_t k = 0; k < fast.size(); ++k) {
                EXPECT_EQ(fast[k].entry, reference[k].entry) << "probe " << i;
                EXPECT_TRUE(hunt::test::SameBits(fast[k].normal, reference[k].normal)) << "probe " << i;
                EXPECT_TRUE(hunt::test::SameBits(fast[k].depth, reference[k].depth)) << "probe " << i;
            }
            // Counts probes that overlap something, not single contacts; more than 60 of the 240
            // must do so.
            overlapping += fast.empty() ? 0 : 1;
        }
        scene.Animate();
        Frames(1);
    }
    EXPECT_GT(overlapping, 60);
}

// Both tests run once for each of the six values.
INSTANTIATE_TEST_SUITE_P(Seeds, CrowdedSweeps, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));
