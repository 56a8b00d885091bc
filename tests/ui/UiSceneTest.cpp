/*
 * Runs the game's real scenes for UI tests. The constructor prepares content, pointer input and
 * the lasting services, and the helpers then write the shared game state, open scenes, click
 * objects by name and read labels back. Hud() and Ads() dereference the current instances, so the
 * object concerned must exist before they are called.
 */
#include "tests/ui/UiSceneTest.h"

#include "content/Content.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/MainManager.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "ui/UiGamePlay.h"

namespace hunt::test {

using namespace KorvelScripts;

// The scene listener is added before a test can load anything, so `loaded_` misses none of its
// scenes. The services object is kept across scene loads, and the closing frame lets its
// components start.
UiSceneTest::UiSceneTest() {
    content::RegisterAll();
    engine().Get<engine::PointerInput>();
    engine::SceneManager::sceneLoaded().AddListener(
        [this](engine::Scene scene, engine::LoadSceneMode) { loaded_.push_back(scene.buildIndex()); });
    engine::GameObject* services = engine::GameObject::Create("Services");
    services->AddComponent<AdsManager>();
    services->AddComponent<FirebaseManager>();
    services->AddComponent<MainManager>();
    engine::Object::DontDestroyOnLoad(services);
    Frames(1);
}

void UiSceneTest::OpenResultScene(bool passed, int levelReward, int hunts, int singleReward) {
    // The results go in before the scene loads, so they are in place when it opens. The defaults
    // total 100 + 3 * 100 = 400.
    SO_MainManager::ClsTemporaryData& temp = State().TempData;
    temp.IsLevelPassed = passed;
    temp.LevelReward = levelReward;
    temp.TotalHunts = hunts;
    temp.SingleAnimalHuntReward = singleReward;
    temp.TotalReward = levelReward + hunts * singleReward;
    engine::SceneManager::LoadScene(UiGamePlay::kResultSceneIndex);
    Frames(2);
}

void UiSceneTest::Select(const std::string& set, int index) {
    State().SelectedSoLevels = &SetNamed(set);
    SetNamed(set).SetSelectedLevelIndex(index);
}

void UiSceneTest::Click(const std::string& name) {
    engine::GameObject* target = engine::GameObject::Find(name);
    // A failed ASSERT leaves only Click; the calling test goes on.
    ASSERT_NE(target, nullptr) << name;
    auto corners = target->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, so half their sum is the centre: (0, 0) and (100,
    // 40) give (50, 20). The pointer rests there for one frame before the button goes down.
    engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Input::SetMousePosition({centre.x, centre.y});
    Frames(1);
    engine::Input::PressKey(engine::KeyCode::Mouse0);
    Frames(2);
}

std::string UiSceneTest::TextOf(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go != nullptr && go->GetComponent<engine::Text>() != nullptr
               ? go->GetComponent<engine::Text>()->text()
               : "<none>";
}

SO_MainManager& UiSceneTest::State() const {
    return *SO_MainManager::Instance();
}

SO_Levels& UiSceneTest::SetNamed(const std::string& name) const {
    return *engine::Resources::Load<SO_Levels>(name);
}

UiGamePlay& UiSceneTest::Hud() const {
    return *UiGamePlay::instance;
}

AdsManager& UiSceneTest::Ads() const {
    return *AdsManager::Instance;
}

} // namespace hunt::test
