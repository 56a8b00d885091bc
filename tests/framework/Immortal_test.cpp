/*
 * Tests how Immortal keeps one object per SingletonId alive, using the Immortals list of
 * SO_MainManager as the shared registry. Objects are made with their identifier, frames are run so
 * the component can register or destroy its object, and then references and the list are compared.
 */
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "framework/Immortal.h"
#include "framework/SO_MainManager.h"
#include "tests/framework/FrameworkFixture.h"

#include <string>

namespace {

using KorvelScripts::Immortal;
using KorvelScripts::SO_MainManager;

class ImmortalTest : public hunt::test::FrameworkFixture {
protected:
    // Returns a Ref because it tests false once the object is destroyed. The fields are set after
    // AddComponent, so the component must not act on them before the first frame.
    engine::Ref<engine::GameObject> Make(const std::string& name, const std::string& id,
                                         bool immortal = true) {
        auto* go = engine::GameObject::Create(name);
        auto* keeper = go->AddComponent<Immortal>();
        keeper->SingletonId = id;
        keeper->beImmortal = immortal;
        return go;
    }
};

TEST_F(ImmortalTest, FirstOfAnIdentifierStaysAndLaterOnesGo) {
    auto first = Make("Music A", "Music");
    auto second = Make("Music B", "Music");
    auto other = Make("Ads", "Ads");
    Frames(2);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(other);
    // Three objects were made, but the second "Music" never takes a place.
    EXPECT_EQ(SO_MainManager::Instance()->Immortals.size(), 2u);
}

TEST_F(ImmortalTest, EmptyIdentifierDestroysItselfAndOptOutDoesNothing) {
    auto anonymous = Make("Anonymous", "");
    auto optedOut = Make("Opted out", "Music", false);
    Frames(2);
    EXPECT_FALSE(anonymous);
    EXPECT_TRUE(optedOut);
    EXPECT_TRUE(SO_MainManager::Instance()->Immortals.empty());
}

TEST_F(ImmortalTest, RegisteredObjectOutlivesSceneLoadsAndLaterCopies) {
    engine::SceneManager::RegisterBuildScene(
        0, "A", [] { engine::GameObject::Create("Music")->AddComponent<Immortal>()->SingletonId = "Music"; });
    engine::SceneManager::RegisterBuildScene(
        1, "B", [] { engine::GameObject::Create("Music")->AddComponent<Immortal>()->SingletonId = "Music"; });
    engine::SceneManager::LoadScene(0);
    Frames(2);
    ASSERT_EQ(SO_MainManager::Instance()->Immortals.size(), 1u);
    // Refers to the component from scene A, so the check after the second load proves that the
    // original survived and not scene B's copy.
    engine::Ref<Immortal> kept = SO_MainManager::Instance()->Immortals.front();
    engine::SceneManager::LoadScene(1);
    Frames(3);
    EXPECT_TRUE(kept);
    EXPECT_EQ(engine::FindObjectsOfType<Immortal>().size(), 1u);
}

TEST_F(ImmortalTest, DestroyedImmortalLeavesTheRegistry) {
    auto first = Make("Music A", "Music");
    Frames(2);
    ASSERT_EQ(SO_MainManager::Instance()->Immortals.size(), 1u);
    engine::Object::Destroy(first.get());
    // The entry has to leave the list along with its object. A stale one would make "Music B"
    // below count as a later copy and be destroyed.
    Frames(1);
    EXPECT_TRUE(SO_MainManager::Instance()->Immortals.empty());
    auto again = Make("Music B", "Music");
    Frames(2);
    EXPECT_TRUE(again);
}

} // namespace
