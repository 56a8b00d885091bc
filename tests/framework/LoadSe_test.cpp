/*
 * Covers small start-up components: the two loaders that leave the boot scene, the quality drop on
 * weak devices and the opening of a link. The loader test goes through Boot, which registers a
 * tiny build list, loads scene 0 and runs frames until the component has asked for the next scene.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/scenes/SceneManager.h"
#include "framework/EmptyScene.h"
#include "framework/LinkScript.h"
#include "framework/LoadSe.h"
#include "framework/SetQuality.h"
#include "services/AdsManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

// A small build list: a boot scene holding the component under test, and a gameplay scene at 3.
class BootTest : public hunt::test::EngineFixture {
protected:
    // Callable repeatedly: it registers indexes 0 and 3 again, so each loader gets its own boot
    // scene. The three frames leave time for both the boot load and the load that follows.
    void Boot(std::function<void()> place) {
        engine::SceneManager::RegisterBuildScene(0, "Boot Test", std::move(place));
        engine::SceneManager::RegisterBuildScene(3, "Gameplay_Day", [] {});
        engine::SceneManager::LoadScene(0);
        Frames(3);
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(BootTest, BothBootstrapLoadersOpenTheGameplayScene) {
    const std::function<void()> loaders[] = {
        [] { GameObject::Create("Loader")->AddComponent<LoadSe>(); },
        [] { GameObject::Create("Loader")->AddComponent<EmptyScene>(); },
    };
    for (const auto& loader : loaders) {
        Boot(loader);
        EXPECT_EQ(Active(), "Gameplay_Day");
    }
}

TEST_F(BootTest, SetQualityDropsToTheLowestLevelOnlyOnALowEndDevice) {
    for (bool lowEnd : {false, true}) {
        AdsManager::isLowEndDevice = lowEnd;
        // Set back to 3 in each pass, so a result of 0 can only come from this pass's component.
        engine::QualitySettings::SetQualityLevel(3);
        GameObject::Create("Quality")->AddComponent<SetQuality>();
        Frames(1);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), lowEnd ? 0 : 3);
    }
    // The flag is static and outlives the test, so it is put back for those that follow.
    AdsManager::isLowEndDevice = false;
}

TEST_F(BootTest, ALinkOpensItsAddress) {
    GameObject::Create("Link")->AddComponent<LinkScript>()->OpenLink("https://example.com/page");
    ASSERT_EQ(engine::Application::openedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::openedUrls()[0], "https://example.com/page");
}

} // namespace
