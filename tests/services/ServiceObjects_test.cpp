/*
 * Loads the first scene with the real content and checks that the ad, connection and consent
 * objects in it are wired up and outlive the change to the next scene. It then stops the running
 * routines, reports the network as unreachable and steps on to see that the connection checks
 * continue. The steps build on each other, so their order has to stay.
 */
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/VideoAds.h"
#include "engine/time/RoutineRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/CheckConnection.h"
#include "services/FallbackAds.h"
#include "services/GDPRscript.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using ServiceObjectsTest = hunt::test::EngineFixture;

} // namespace

TEST_F(ServiceObjectsTest, TheFirstSceneCarriesTheAdServicesAcrossSceneLoads) {
    // Scenes have to be registered before one can be loaded by its index.
    hunt::content::RegisterAll();
    engine::SceneManager::LoadScene(0);
    Frames(2);
    // Kept so that the later comparison proves the very same manager survived, not a new one made
    // by the next scene.
    AdsManager* ads = AdsManager::Instance.get();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->enabled()) << "off until a probe succeeds";
    ASSERT_TRUE(ads->AdsBreak);
    EXPECT_FALSE(ads->AdsBreak->enabled());
    ASSERT_TRUE(ads->Timer);
    EXPECT_EQ(ads->Timer->text(), "3");
    EXPECT_EQ(ads->rewardedID, "local-unit/rewarded");
    ASSERT_TRUE(FallbackAds::Instance);
    EXPECT_EQ(engine::VideoAds::gameId(), "local-game");
    ASSERT_TRUE(CheckConnection::Instance);
    EXPECT_EQ(CheckConnection::Instance->_manager.get(), ads);
    EXPECT_NE(CheckConnection::Instance->endpoint.find("connecttest.txt"), std::string::npos);
    ASSERT_NE(engine::FindObjectOfType<GDPRscript>(), nullptr);

    Seconds(9.0f); // the splash opens the main menu
    EXPECT_NE(engine::SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(AdsManager::Instance.get(), ads);
    EXPECT_TRUE(CheckConnection::Instance);
    EXPECT_NE(engine::FindObjectOfType<GDPRscript>(), nullptr);
    EXPECT_FALSE(CheckConnection::Instance->iConnected) << "tests never reach the public test host";
    EXPECT_FALSE(ads->enabled());
    // Every check loop started so far ends here, so the interval read at the end depends on the
    // loop running again afterwards.
    engine::RoutineRunner::KillAll(); // what the loading scene does
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ads->internetUrgentCheck = true;
    Seconds(22.0f, 0.1f);
    EXPECT_EQ(ads->CheckintervalInternet, 2.0f) << "the reachability loop goes on";
}
