/*
 * Checks scene loading through SceneManager, using small builder functions registered under an
 * index and a name in place of scene files. Load and unload calls are requests: the tests make
 * one, step a frame, and then look for the objects the builders create. A single load replaces the
 * loaded scenes, an additive one leaves them in place.
 */
#include "engine/core/Behaviour.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Scenes : public hunt::test::EngineFixture {
protected:
    void SetUp() override {
        SceneManager::RegisterBuildScene(0, "Menu", [] { GameObject::Create("MenuRoot"); });
        SceneManager::RegisterBuildScene(1, "Level", [] {
            GameObject::Create("LevelRoot");
            // Tree is parented to LevelRoot, so the Level scene has two objects but a rootCount of
            // 1.
            GameObject::Create("Tree", GameObject::Find("LevelRoot")->transform());
        });
    }
};

} // namespace

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrameAndReplacesTheOldScene) {
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    Frames(1);
    ASSERT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    // The Ref outlives the object it points to and then tests false, which shows that the old
    // scene's object is really gone.
    Ref<GameObject> menu(GameObject::Find("MenuRoot"));
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_FALSE(menu);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene(0);
    Frames(1);
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Level"));
    Frames(1);
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsProgressAndWaitsForActivation) {
    // Loading fills progress up to 0.9 in equal steps, here 0.3 a frame: 0.3, 0.6, 0.9. With
    // activation held back it stays at 0.9 in the fourth and fifth frames, and no scene object
    // exists yet.
    SceneManager::SetAsyncLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Level");
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        progress.push_back(op->progress());
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-5);
    EXPECT_NEAR(progress[2], 0.9f, 1e-5);
    EXPECT_NEAR(progress[4], 0.9f, 1e-5);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr);
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);
}

TEST_F(Scenes, DontDestroyOnLoadKeepsAnObjectAcrossSingleLoads) {
    struct Keeper : Behaviour {
        int loads = 0;
        // Awake moves the object out of the Boot scene as soon as the builder adds the component,
        // before any later load can destroy it.
        void Awake() override { DontDestroyOnLoad(gameObject()); }
    };
    SceneManager::RegisterBuildScene(2, "Boot", [] { GameObject::Create("Services")->AddComponent<Keeper>(); });
    SceneManager::LoadScene("Boot");
    Frames(1);
    Ref<GameObject> services(GameObject::Find("Services"));
    ASSERT_TRUE(services);
    SceneManager::LoadScene("Level");
    Frames(1);
    SceneManager::LoadScene("Menu");
    Frames(1);
    EXPECT_TRUE(services);
    EXPECT_EQ(services->scene().name(), "DontDestroyOnLoad");
    // The scene that holds kept objects isn't counted, so only Menu remains.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, SceneLoadedEventAndUnknownScenes) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().AddListener([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    // An unknown name logs one error and raises no loaded event, and the valid load requested
    // after it still goes through.
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(0);
    Frames(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu"}));
    EXPECT_EQ(log_.Count(LogLevel::Error, "Nowhere"), 1);
}
