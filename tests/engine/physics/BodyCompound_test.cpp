/*
 * Checks that the local bounds a BodyCompound reads from its tree equal, bit for bit, the bounds
 * Bullet computes by visiting the children. Dice supplies repeatable sizes and poses, the tests
 * use them to build, move and shrink a compound, and ExpectSameBoundsAsBullet then runs both
 * calculations on the same object and compares the results. Children are moved without a bounds
 * update, so it is the comparison that brings the bounds up to date.
 */
#include "engine/physics/BodyEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using engine::detail::BodyCompound;

namespace {

// Copies the float's bytes so that equality means the same representation: 0.0 and -0.0 are equal
// as floats but differ here.
std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Small fixed-seed generator, so that every run sees the same cases.
struct Dice {
    std::uint32_t state;
    float Range(float lo, float hi) {
        // Unsigned overflow wraps, so the sequence is well defined. The top 24 bits fit a float
        // exactly, and divided by 2^24 they give a fraction from 0 to just under 1.
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    btTransform Pose(float reach) {
        btQuaternion q(btVector3(Range(-1, 1), Range(-1, 1), Range(-1, 1)).safeNormalize(),
                       Range(-3.1f, 3.1f));
        return btTransform(q, btVector3(Range(-reach, reach), Range(-reach, reach), Range(-reach, reach)));
    }
};

// The compound's bounds as Bullet works them out from every child shape.
void ExpectSameBoundsAsBullet(BodyCompound& compound, const char* when) {
    btVector3 fastLo, fastHi, plainLo, plainHi;
    // Both recalculations overwrite the same local bounds, so the tree's result has to be read out
    // before Bullet's own pass replaces it.
    compound.RecalculateLocalAabbFromTree();
    compound.getAabb(btTransform::getIdentity(), fastLo, fastHi);
    compound.recalculateLocalAabb();
    compound.getAabb(btTransform::getIdentity(), plainLo, plainHi);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Bits(fastLo[i]), Bits(plainLo[i])) << when << ", axis " << i;
        EXPECT_EQ(Bits(fastHi[i]), Bits(plainHi[i])) << when << ", axis " << i;
    }
}

} // namespace

TEST(BodyCompound, BoundsReadFromTheTreeAreBulletsToTheBitAsChildrenMove) {
    // Crowds of hit zones of every shape, moved a few at a time and all at once, near and far from the
    // body (large coordinates round differently).
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Dice dice{seed};
        // Declared before the compound, which holds plain pointers to the shapes, so that the
        // shapes are destroyed after it.
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        BodyCompound compound;
        int count = 1 + static_cast<int>(dice.Range(0, 24));
        float reach = seed % 2 == 0 ? 2.0f : 400.0f;
        for (int i = 0; i < count; ++i) {
            switch (i % 3) {
            case 0:
                shapes.push_back(std::make_unique<btBoxShape>(
                    btVector3(dice.Range(0.05f, 2), dice.Range(0.05f, 2), dice.Range(0.05f, 2))));
                break;
            case 1:
                shapes.push_back(std::make_unique<btSphereShape>(dice.Range(0.05f, 1)));
                break;
            default:
                shapes.push_back(std::make_unique<btCapsuleShape>(dice.Range(0.05f, 1), dice.Range(0.1f, 3)));
                break;
            }
            compound.addChildShape(dice.Pose(reach), shapes.back().get());
        }
        ExpectSameBoundsAsBullet(compound, "built");
        for (int step = 0; step < 30; ++step) {
            for (int i = 0; i < count; ++i) {
                // On steps 0, 5, 10 and so on the whole crowd moves; on the others about three
                // children in ten do. The false leaves the local bounds stale until the comparison
                // below.
                if (step % 5 == 0 || dice.Range(0, 1) < 0.3f) {
                    compound.updateChildTransform(i, dice.Pose(reach), false);
                }
            }
            ExpectSameBoundsAsBullet(compound, "moved");
        }
    }
}

TEST(BodyCompound, AnEmptyCompoundHasBulletsEmptyBounds) {
    BodyCompound compound;
    ExpectSameBoundsAsBullet(compound, "empty");
}

TEST(BodyCompound, BoundsReadFromTheTreeStayBulletsAsChildrenComeAndGo) {
    // Children added and removed between moves (the tree is rebuilt around them), down to one and none.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        Dice dice{seed * 7919u};
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        BodyCompound compound;
        float reach = seed % 2 == 0 ? 3.0f : 250.0f;
        for (int step = 0; step < 40; ++step) {
            // From step 30 on children are only removed, except that an empty compound gets a new
            // one, since there is nothing to remove.
            bool grow = compound.getNumChildShapes() == 0 || (step < 30 && dice.Range(0, 1) < 0.6f);
            if (grow) {
                shapes.push_back(std::make_unique<btBoxShape>(
                    btVector3(dice.Range(0.05f, 2), dice.Range(0.05f, 2), dice.Range(0.05f, 2))));
                compound.addChildShape(dice.Pose(reach), shapes.back().get());
            } else {
                // The factor 0.999 keeps the index below the count: with 40 children the largest
                // product is 39.96, which truncates to 39.
                int index = static_cast<int>(dice.Range(0, 0.999f) *
                                             static_cast<float>(compound.getNumChildShapes()));
                compound.removeChildShapeByIndex(index);
            }
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                if (dice.Range(0, 1) < 0.4f) {
                    compound.updateChildTransform(i, dice.Pose(reach), false);
                }
            }
            ExpectSameBoundsAsBullet(compound, grow ? "after an addition" : "after a removal");
        }
        while (compound.getNumChildShapes() > 0) {
            compound.removeChildShapeByIndex(0);
            ExpectSameBoundsAsBullet(compound, "emptied");
        }
    }
}
