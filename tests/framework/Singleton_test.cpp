/*
 * Exercises the singleton base through a small derived manager. Instance() does the work: it
 * adopts a manager found in the scene or creates one, marks its object's name, and removes extra
 * copies. The quit notice makes it return null until a new run begins, so the order of quit,
 * relaunch and access matters.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "framework/Singleton.h"
#include "tests/framework/FrameworkFixture.h"

namespace probe {

// A manager of the kind the game derives from the singleton base.
class ProbeManager : public KorvelScripts::Singleton<ProbeManager> {
public:
    // Counts the creation steps, so a second run on the same instance would show as 2.
    int awakeSteps = 0;

protected:
    void OnAwake() override { ++awakeSteps; }
};

} // namespace probe

namespace {

using probe::ProbeManager;

class SingletonTest : public hunt::test::FrameworkFixture {};

TEST_F(SingletonTest, CreatesOneObjectNamedAfterTheTypeWhenNoneExists) {
    ProbeManager* first = ProbeManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "probe.ProbeManager (Singleton)");
    EXPECT_EQ(first->awakeSteps, 1);
    EXPECT_EQ(ProbeManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<ProbeManager>().size(), 1u);
}

TEST_F(SingletonTest, AdoptsTheFirstFoundAndDestroysTheOthers) {
    // Both managers exist before the first call to Instance(), which makes it choose between them.
    auto* a = engine::GameObject::Create("Manager A")->AddComponent<ProbeManager>();
    auto* b = engine::GameObject::Create("Manager B")->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), a);
    EXPECT_EQ(a->gameObject()->name(), "Manager A (Singleton)");
    // The Ref turns false once the object is gone; the plain pointer b could not be tested after
    // that frame.
    engine::Ref<engine::GameObject> other = b->gameObject();
    Frames(1);
    EXPECT_FALSE(other);
    EXPECT_EQ(ProbeManager::Instance(), a);
}

TEST_F(SingletonTest, KeepsANameThatAlreadySaysSingleton) {
    // The word Singleton is already in the name, so no suffix is added.
    auto* a = engine::GameObject::Create("Singleton of probes")->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), a);
    EXPECT_EQ(a->gameObject()->name(), "Singleton of probes");
}

TEST_F(SingletonTest, LaterCopiesAreRemovedOnceAnInstanceIsHandedOut) {
    ProbeManager* first = ProbeManager::Instance();
    auto* late = engine::GameObject::Create("Late")->AddComponent<ProbeManager>();
    engine::Ref<ProbeManager> lateRef = late;
    EXPECT_EQ(ProbeManager::Instance(), first);
    Frames(1);
    EXPECT_FALSE(lateRef);
}

TEST_F(SingletonTest, NothingIsHandedOutAfterTheQuitNotice) {
    ProbeManager* first = ProbeManager::Instance();
    ASSERT_NE(first, nullptr);
    engine::Application::NotifyQuit();
    // Null comes back although the first manager was created earlier, so code that runs during
    // shutdown must check the result.
    EXPECT_EQ(ProbeManager::Instance(), nullptr);
    Relaunch();
    EXPECT_NE(ProbeManager::Instance(), nullptr) << "a new run starts without the quit flag";
}

TEST_F(SingletonTest, PersistentInstanceSurvivesASceneLoad) {
    engine::SceneManager::RegisterBuildScene(0, "A", [] {
        auto* go = engine::GameObject::Create("Keeper");
        go->AddComponent<ProbeManager>()->_persistent = true; // set before its creation step ends
    });
    engine::SceneManager::RegisterBuildScene(1, "B", [] {});
    engine::SceneManager::LoadScene(0);
    Frames(1);
    ProbeManager* keeper = ProbeManager::Instance();
    ASSERT_NE(keeper, nullptr);
    engine::Ref<ProbeManager> ref = keeper;
    engine::SceneManager::LoadScene(1);
    Frames(2);
    // Checked before Instance() is called again, since that call would create a replacement if the
    // keeper had been lost.
    EXPECT_TRUE(ref);
    EXPECT_EQ(ProbeManager::Instance(), keeper);
}

} // namespace
