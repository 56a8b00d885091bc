/*
 * Runs the same random controller moves through two sets of queries over one Bullet world, the
 * pruned ones and the plain ones, and requires identical results down to the last bit. The crowd
 * fixture builds the scene from the test's seed; the test then draws a capsule, a filter, settings
 * and a start point, recovers from overlap, and moves. SameMove compares the two outcomes and
 * names the first difference it finds. Between rounds the creatures are animated, so that the
 * queries are also compared after their colliders have moved.
 */
#include "engine/physics/ControllerMotion.h"

#include "engine/physics/WorldQueries.h"
#include "tests/engine/physics/CrowdScene.h"

#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {

using CrowdedMoves = hunt::test::CrowdFixture;

// A move as the game makes them: walking pressed to the ground, falling, jumping, pushing into the
// crowd, or too short to sweep.
Vector3 RandomMove(hunt::test::CrowdScene& scene, const Vector3& center) {
    // Pick includes both ends, so the five kinds of move are equally likely.
    switch (scene.Pick(0, 4)) {
    case 0: {
        Vector3 walk(scene.Uniform(-0.15f, 0.15f), 0.0f, scene.Uniform(-0.15f, 0.15f));
        return walk + Vector3::down * std::max(0.3f, walk.magnitude());
    }
    case 1:
        return Vector3::down * scene.Uniform(0.05f, 1.5f);
    case 2:
        return {scene.Uniform(-0.1f, 0.1f), scene.Uniform(0.05f, 0.5f), scene.Uniform(-0.1f, 0.1f)};
    case 3: {
        const auto& crowd = scene.creatures();
        // Needs at least one creature in the scene, since Pick(0, -1) would be an invalid range.
        Vector3 target = crowd[static_cast<std::size_t>(scene.Pick(0, static_cast<int>(crowd.size()) - 1))]
                             ->transform()
                             ->position();
        Vector3 toward = target - center;
        toward.y = 0.0f;
        // Normalizing first makes the push 0.3 to 1.5 long however far off the creature is, so it
        // may fall short of it or run past.
        return toward.normalized() * scene.Uniform(0.3f, 1.5f) + Vector3::down * 0.2f;
    }
    default:
        return {scene.Uniform(-1e-3f, 1e-3f), scene.Uniform(-1e-3f, 1e-3f), scene.Uniform(-1e-3f, 1e-3f)};
    }
}

::testing::AssertionResult SameMove(const detail::ControllerMoveResult& a,
                                    const detail::ControllerMoveResult& b) {
    auto fail = [](const std::string& what, ::testing::AssertionResult why) {
        return ::testing::AssertionFailure() << what << ": " << why.message();
    };
    if (auto same = hunt::test::SameBits(a.center, b.center); !same) {
        return fail("centre", same);
    }
    if (a.flags != b.flags) {
        return ::testing::AssertionFailure()
               << "flags " << static_cast<int>(a.flags) << " vs " << static_cast<int>(b.flags);
    }
    // The counts are compared before the loop, which can then index both lists with i. The hits
    // have to match in order as well.
    if (a.hits.size() != b.hits.size()) {
        return ::testing::AssertionFailure() << a.hits.size() << " hits vs " << b.hits.size();
    }
    for (std::size_t i = 0; i < a.hits.size(); ++i) {
        const detail::ControllerHitRecord& x = a.hits[i];
        const detail::ControllerHitRecord& y = b.hits[i];
        std::string hit = "hit " + std::to_string(i);
        if (x.entry != y.entry) {
            return ::testing::AssertionFailure() << hit << " is another collider";
        }
        for (auto same : {hunt::test::SameBits(x.point, y.point), hunt::test::SameBits(x.normal, y.normal),
                          hunt::test::SameBits(x.moveDirection, y.moveDirection),
                          hunt::test::SameBits(x.moveLength, y.moveLength)}) {
            if (!same) {
                return fail(hit, same);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_P(CrowdedMoves, MovesThroughThePrunedSweepsMatchThePlainOnesBitForBit) {
    const float spread = 2.5f;
    Build(16, 5, spread);
    int hits = 0;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 50; ++i) {
            float radius = scene.Uniform(0.25f, 0.6f);
            float halfSegment = scene.Uniform(0.1f, 0.6f);
            float skin = scene.Uniform(0.01f, 0.1f);
            // Bullet's capsule height leaves out the round ends. With radius 0.5, skin 0.05 and
            // half segment 0.4 the shape is 0.8 + 2 * 0.55 = 1.9 tall, and the last setting is
            // half of that, 0.95.
            btCapsuleShape shape(radius + skin, 2.0f * halfSegment);
            // Drawn once and given to both motions, since a second call would draw a different
            // filter.
            detail::QueryFilter filter = ControllerFilter();
            detail::ControllerSettings settings{scene.Uniform(30, 60), scene.Uniform(0.0f, 0.5f),
                                                scene.Chance(0.7f), halfSegment + radius + skin};
            detail::ControllerMotion fast(pruned(), filter, shape, settings);
            detail::ControllerMotion reference(*plain, filter, shape, settings);

            Vector3 start = scene.SomewhereInTheCrowd(spread);
            // Both moves start from this one point with the same motion, so a difference found in
            // Move cannot have been carried over from Recover.
            Vector3 recovered = reference.Recover(start);
            ASSERT_TRUE(hunt::test::SameBits(fast.Recover(start), recovered))
                << "round " << round << " move " << i;
            Vector3 motion = RandomMove(scene, recovered);
            detail::ControllerMoveResult expected = reference.Move(recovered, motion);
            EXPECT_TRUE(SameMove(fast.Move(recovered, motion), expected))
                << "round " << round << " move " << i;
            hits += static_cast<int>(expected.hits.size());
        }
        scene.Animate();
        Frames(1);
    }
    // Moves that touch nothing would agree too easily, so the run has to have met a fair number of
    // colliders.
    EXPECT_GT(hits, 100);
}

// Each seed reaches the fixture through GetParam and makes a scene of its own, with 4 * 50 moves.
INSTANTIATE_TEST_SUITE_P(Seeds, CrowdedMoves, ::testing::Values(11u, 12u, 13u, 14u, 15u, 16u));
