/*
 * Tests the lookup that turns a curve's path into a child transform and may remember earlier
 * answers. One set of bindings is asked many questions about a small deer hierarchy, in steady and
 * in broken order. The paths and the hierarchy are then changed between questions, and a
 * remembered answer must not outlive either change.
 */
#include "engine/animation/AnimationBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct AnimationBindingsTests : hunt::test::EngineFixture {
    void SetUp() override {
        hunt::test::EngineFixture::SetUp();
        root = GameObject::Create("Deer")->transform();
        body = GameObject::Create("Body", root)->transform();
        leg = GameObject::Create("Leg", body)->transform();
        head = GameObject::Create("Head", body)->transform();
    }
    Transform* root = nullptr;
    Transform* body = nullptr;
    Transform* leg = nullptr;
    Transform* head = nullptr;
};

TEST_F(AnimationBindingsTests, EachPathFindsItsChildWhateverTheOrderOfTheQuestions) {
    AnimationBindings bindings;
    std::string legPath = "Body/Leg";
    std::string headPath = "Body/Head";
    std::string bodyPath = "Body";
    std::string missing = "Body/Tail";
    std::string self;
    struct Ask {
        // A pointer, so that repeated questions pass the very same string object. Copies would
        // hide mistakes in remembering answers by string.
        const std::string* path;
        Transform* expected;
    };
    // The same order twice (as a pose asks every update), then shuffled, skipped and repeated questions.
    std::vector<Ask> asks = {{&legPath, leg},     {&headPath, head}, {&bodyPath, body}, {&legPath, leg},
                             {&headPath, head},   {&bodyPath, body}, {&bodyPath, body}, {&legPath, leg},
                             {&missing, nullptr}, {&self, root},     {&headPath, head}, {&headPath, head}};
    // All questions go to one bindings object, so each answer is given with the earlier ones
    // already remembered. The missing child must give null and the empty path the root itself.
    for (std::size_t i = 0; i < asks.size(); ++i) {
        EXPECT_EQ(bindings.Resolve(*root, *asks[i].path), asks[i].expected) << i;
    }
}

TEST_F(AnimationBindingsTests, AStringChangedInPlaceOrAHierarchyChangeIsLookedUpAgain) {
    AnimationBindings bindings;
    std::string path = "Body/Leg";
    std::string other = "Body/Head";
    // These first answers give the bindings something to remember; without them the later checks
    // would be plain first lookups.
    ASSERT_EQ(bindings.Resolve(*root, path), leg);
    ASSERT_EQ(bindings.Resolve(*root, other), head);

    path = "Body/Head"; // the same string object now names another child
    EXPECT_EQ(bindings.Resolve(*root, path), head);

    leg->SetParent(root); // Body/Leg is now Leg
    path = "Body/Leg";
    // The leg still exists but no longer under Body, so the old path must give null instead of the
    // remembered transform.
    EXPECT_EQ(bindings.Resolve(*root, path), nullptr);
    path = "Leg";
    EXPECT_EQ(bindings.Resolve(*root, path), leg);
}

} // namespace
