/*
 * Builds a random but repeatable crowd and provides the means to compare query results taken in
 * it. CrowdScene draws the layout, the later animation and the tests' own random numbers from one
 * generator, so the order of calls decides what each draw returns. CrowdFixture seeds it from the
 * test parameter, builds it inside the engine, runs a frame, and then sets up plain queries beside
 * the world's pruned ones. Its Build has to run before the queries or the filter are used, because
 * the world pointer is null until then. SameBits is the strict comparison for what the two kinds
 * of query return.
 */
#pragma once

// A seeded random scene for checking shape sweeps and controller moves in a crowd: a terrain, static
// boxes, a mesh ramp, and creatures made like the game's (a controller on a kinematic body whose bones
// carry rotated boxes, a sphere, a capsule and a trigger), with other controllers among them.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/WorldQueries.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace hunt::test {

// Whether two vectors hold the very same bits (a differing rounding or sign of zero fails).
inline ::testing::AssertionResult SameBits(const engine::Vector3& a, const engine::Vector3& b) {
    // Stops at the first axis that differs. Comparing bits also lets a NaN match an identical NaN,
    // which == would not.
    for (int i = 0; i < 3; ++i) {
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) {
            return ::testing::AssertionFailure()
                   << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", "
                   << b.z << ") differ in axis " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SameBits(float a, float b) {
    if (std::bit_cast<std::uint32_t>(a) != std::bit_cast<std::uint32_t>(b)) {
        return ::testing::AssertionFailure() << a << " vs " << b;
    }
    return ::testing::AssertionSuccess();
}

class CrowdScene {
public:
    explicit CrowdScene(unsigned seed) : rng_(seed) {}

    // A new distribution for each call keeps no state between calls, so the generator alone
    // determines the results. The standard leaves the distributions' algorithms open, so a seed
    // repeats its scene only with the same standard library.
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    // Both ends are included, and lo must not be greater than hi.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(float p) { return Uniform(0.0f, 1.0f) < p; }
    engine::Quaternion AnyRotation() {
        return engine::Quaternion::Euler(Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180));
    }

    // Builds the scene: `creatures` creatures and `walkers` lone controllers within `spread` of the origin.
    void Build(int creatures, int walkers, float spread) {
        using namespace engine;
        // 33 samples over 32 m lie 1 m apart, and the offset of -16 centres the terrain on the
        // origin.
        const int resolution = 33;
        std::vector<float> heights(static_cast<std::size_t>(resolution) * resolution);
        float phase = Uniform(0, 6);
        for (int z = 0; z < resolution; ++z) {
            for (int x = 0; x < resolution; ++x) {
                // Samples are stored row by row along x. Their values lie between 0.2 and 0.42:
                // the waves add at most 0.1 either way to 0.3, and the noise up to 0.02 more.
                heights[static_cast<std::size_t>(z) * resolution + x] =
                    0.3f + 0.1f * std::sin(x * 0.7f + phase) * std::cos(z * 0.5f) + Uniform(0.0f, 0.02f);
            }
        }
        GameObject* ground = GameObject::Create("terrain");
        ground->transform()->SetPosition({-16, 0, -16});
        ground->AddComponent<TerrainCollider>(resolution, Vector3(32, 4, 32), heights);

        for (int i = 0; i < 4; ++i) {
            GameObject* block = GameObject::Create("block " + std::to_string(i));
            block->transform()->SetPosition(
                {Uniform(-spread, spread), Uniform(0.8f, 1.6f), Uniform(-spread, spread)});
            // Small tilts about x and z with a free turn about y keep the blocks nearly level but
            // seldom in line with the axes.
            block->transform()->SetRotation(
                Quaternion::Euler(Uniform(-10, 10), Uniform(-180, 180), Uniform(-10, 10)));
            block->AddComponent<BoxCollider>(Vector3(Uniform(0.3f, 2), Uniform(0.2f, 1), Uniform(0.3f, 2)));
        }
        GameObject* ramp = GameObject::Create("ramp");
        ramp->transform()->SetPosition({Uniform(-spread, spread), 0.9f, Uniform(-spread, spread)});
        // Four triangles fan out from the raised fifth vertex to the edges of a sloping quad, so
        // the mesh is a low pyramid with no underside.
        ramp->AddComponent<MeshCollider>(
            std::vector<Vector3>{{-1, 0, 0}, {1, 0, 0}, {1, 0.8f, 3}, {-1, 0.8f, 3}, {0, 1.2f, 1.5f}},
            std::vector<int>{0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0});

        // Creatures come before walkers, and both draw from the same generator, so changing the
        // number of creatures also changes the walkers.
        for (int i = 0; i < creatures; ++i) {
            Creature(i, spread);
        }
        for (int i = 0; i < walkers; ++i) {
            GameObject* go = GameObject::Create("walker " + std::to_string(i));
            go->transform()->SetPosition(
                {Uniform(-spread, spread), Uniform(1.0f, 2.0f), Uniform(-spread, spread)});
            auto* cc = go->AddComponent<CharacterController>();
            // The ranges overlap on purpose of neither value: a radius of 0.6 can meet a height of
            // 1.0, which is less than the capsule's diameter of 1.2.
            cc->SetRadius(Uniform(0.2f, 0.6f));
            cc->SetHeight(Uniform(1.0f, 2.0f));
            cc->SetCenter({0, 0.5f, 0});
            // About one walker in five has collision detection switched off, so the scene holds
            // controllers of both kinds.
            cc->SetDetectCollisions(!Chance(0.2f));
        }
    }

    // Moves every creature a little and turns its bones, like a frame of animation.
    void Animate() {
        for (engine::GameObject* root : roots_) {
            engine::Transform* t = root->transform();
            // The step is at most 0.1 along x and z and leaves the height alone, so the crowd
            // drifts slowly while the yaw below is replaced outright. Lone walkers are not in the
            // list and stay where they are.
            t->SetPosition(t->position() + engine::Vector3(Uniform(-0.1f, 0.1f), 0, Uniform(-0.1f, 0.1f)));
            t->SetRotation(engine::Quaternion::Euler(0, Uniform(-180, 180), 0));
        }
        for (engine::Transform* bone : bones_) {
            // Replaces the bone's rotation and keeps its local position and scale. Bones hanging
            // from this one are carried along, so a collider may move much further than its own
            // turn would take it.
            bone->SetLocalRotation(AnyRotation());
        }
    }

    // A point in the crowd at about standing height.
    engine::Vector3 SomewhereInTheCrowd(float spread) {
        return {Uniform(-spread, spread), Uniform(0.9f, 2.2f), Uniform(-spread, spread)};
    }

    const std::vector<engine::GameObject*>& creatures() const { return roots_; }

private:
    void Creature(int index, float spread) {
        using namespace engine;
        GameObject* root = GameObject::Create("creature " + std::to_string(index));
        root->transform()->SetPosition(
            {Uniform(-spread, spread), Uniform(0.6f, 1.2f), Uniform(-spread, spread)});
        root->transform()->SetRotation(Quaternion::Euler(0, Uniform(-180, 180), 0));
        auto* cc = root->AddComponent<CharacterController>();
        cc->SetRadius(Uniform(0.3f, 0.6f));
        cc->SetHeight(Uniform(0.8f, 1.6f));
        cc->SetCenter({0, 0.6f, 0});
        // The creature's root carries both a controller and a kinematic body, so the colliders on
        // the bones below belong to a body moved by its transform.
        root->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* body = GameObject::Create("body", root->transform());
        body->transform()->SetLocalPosition({0, Uniform(0.5f, 1.0f), 0});
        body->AddComponent<BoxCollider>(
            Vector3(Uniform(0.3f, 0.8f), Uniform(0.3f, 0.6f), Uniform(0.6f, 1.4f)));
        Transform* parent = body->transform();
        int bones = Pick(4, 9);
        for (int b = 0; b < bones; ++b) {
            // Half the time the new bone hangs from the one before it, otherwise straight from the
            // body. This gives a mix of chains and branches; the first bone hangs from the body
            // either way.
            GameObject* bone =
                GameObject::Create("bone " + std::to_string(b), Chance(0.5f) ? parent : body->transform());
            bone->transform()->SetLocalPosition(
                {Uniform(-0.4f, 0.4f), Uniform(-0.5f, 0.3f), Uniform(-0.6f, 0.6f)});
            bone->transform()->SetLocalRotation(AnyRotation());
            // Some bones are scaled unevenly, and the scale also acts on bones hanging from them,
            // which have rotations of their own.
            if (Chance(0.15f)) {
                bone->transform()->SetLocalScale(
                    {Uniform(0.6f, 1.4f), Uniform(0.6f, 1.4f), Uniform(0.6f, 1.4f)});
            }
            Vector3 size(Uniform(0.02f, 0.4f), Uniform(0.05f, 0.6f), Uniform(0.05f, 0.5f));
            Vector3 center(Uniform(-0.1f, 0.1f), Uniform(-0.2f, 0.2f), Uniform(-0.1f, 0.1f));
            // Of ten equally likely values, 0 gives a sphere, 1 a capsule, 2 a trigger box and 3
            // to 9 solid boxes, so about seven bones in ten carry a solid box.
            int kind = Pick(0, 9);
            if (kind == 0) {
                bone->AddComponent<SphereCollider>(Uniform(0.05f, 0.25f), center);
            } else if (kind == 1) {
                // The largest radius of 0.15 makes a diameter of 0.3, the smallest height, so the
                // height is not below the diameter here.
                bone->AddComponent<CapsuleCollider>(Uniform(0.05f, 0.15f), Uniform(0.3f, 0.7f), Pick(0, 2),
                                                    center);
            } else {
                auto* box = bone->AddComponent<BoxCollider>(size, center);
                box->SetIsTrigger(kind == 2);
            }
            // Recorded for Animate. The body is not, so it keeps its rotation relative to the
            // root.
            bones_.push_back(bone->transform());
            parent = bone->transform();
        }
        roots_.push_back(root);
    }

    std::mt19937 rng_;
    std::vector<engine::GameObject*> roots_;
    std::vector<engine::Transform*> bones_;
};

// A crowd scene built in a running engine from the test's seed, with the world's own (pruned) queries
// and plain ones over the same Bullet world to check them against.
class CrowdFixture : public EngineFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    // The parameter is already available while the fixture is being constructed, so the scene can
    // be seeded here; its objects are made later, in Build.
    CrowdFixture() : scene(GetParam()) {}

    void Build(int creatures, int walkers, float spread) {
        scene.Build(creatures, walkers, spread);
        // One frame runs after the objects are created and before the queries are set up and used.
        Frames(1);
        world = &engine().Get<engine::PhysicsWorld>();
        // Shares the Bullet world with the pruned queries, so both see the same colliders in the
        // same poses and differ only in how they search. The false selects the plain search.
        plain = std::make_unique<engine::detail::WorldQueries>(world->queries().world(), false);
    }
    const engine::detail::WorldQueries& pruned() const { return world->queries(); }
    // What a controller's sweeps see, now and then from one of the creatures (its own zones skipped).
    engine::detail::QueryFilter ControllerFilter() {
        engine::detail::QueryFilter filter;
        filter.hitTriggers = false;
        filter.collisionLayer = 0;
        // Points at the world's own matrix instead of copying it, so the filter must not outlive
        // the world.
        filter.matrix = &world->collisionMatrix();
        filter.skipPassiveControllers = true;
        const auto& crowd = scene.creatures();
        // Half the filters leave out one creature chosen at random. The choice uses up random
        // numbers, so two calls in a row can give different filters.
        if (scene.Chance(0.5f)) {
            filter.ignoreRoot =
                crowd[static_cast<std::size_t>(scene.Pick(0, static_cast<int>(crowd.size()) - 1))]
                    ->transform();
        }
        return filter;
    }

    CrowdScene scene;
    engine::PhysicsWorld* world = nullptr;
    std::unique_ptr<engine::detail::WorldQueries> plain;
};

} // namespace hunt::test
