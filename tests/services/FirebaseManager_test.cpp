/*
 * Checks the analytics wrappers against the engine's recorded Analytics events. Events are
 * recorded with or without a manager and whatever the dependency check returns, while the extra
 * debug lines appear only after that check has succeeded. The tests therefore read two things side
 * by side, the recorded events and the captured log. The last test needs no engine and compares
 * the event name constants and helpers with their exact text.
 */
#include "services/FirebaseManager.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/Analytics.h"
#include "engine/time/Time.h"
#include "services/AnalyticsEvents.h"
#include "services/FirebaseEvents.h"
#include "services/InitializeAnalytics.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::Analytics;
using engine::DependencyStatus;
using engine::GameObject;
using engine::LogLevel;

namespace {

// Shared set-up for the wrapper tests: it builds a manager with a chosen check delay and counts
// the debug lines that the manager writes at Info level.
class AnalyticsWrappers : public hunt::test::EngineFixture {
protected:
    FirebaseManager* MakeManager(float delay) {
        GameObject* object = GameObject::Create("FirebaseManager");
        // The object is inactive while the component is added, so the delay is already set when
        // activation lets the component start. With an active object the check could begin with
        // the default delay.
        object->SetActive(false);
        auto* manager = object->AddComponent<FirebaseManager>();
        manager->initializationDelay = delay;
        object->SetActive(true);
        return manager;
    }
    int DebugLines(const std::string& text) const { return log_.Count(LogLevel::Info, text); }
};

TEST_F(AnalyticsWrappers, WithoutAWrapperTheInstanceIsEmptyAndDirectEventsAreStillLogged) {
    EXPECT_EQ(FirebaseManager::Instance(), nullptr);
    GameObject* lock = GameObject::Create("Lock");
    auto* events = GameObject::Create("Events")->AddComponent<FirebaseEvents>();
    events->LockedObjectProhunt = lock;
    // The main menu event comes from the component itself during this frame, as nothing in the
    // test asks for it.
    Frames(1);
    EXPECT_EQ(Analytics::Count("ent_mainMenu"), 1);
    events->InvokeFirebaseEvent("Btn_Store");
    EXPECT_EQ(Analytics::Count("Btn_Store"), 1);
}

TEST_F(AnalyticsWrappers, TheProHuntEventIsBlockedWhileItsLockOverlayShows) {
    GameObject* lock = GameObject::Create("Lock");
    auto* events = GameObject::Create("Events")->AddComponent<FirebaseEvents>();
    events->LockedObjectProhunt = lock;
    // A newly created object is active, which counts as the overlay showing. The blocked event is
    // dropped and not kept for later: after the second call the count is 1, not 2.
    events->EventCheckForProHunt("ProHunt_Open");
    EXPECT_EQ(Analytics::Count("ProHunt_Open"), 0);
    lock->SetActive(false);
    events->EventCheckForProHunt("ProHunt_Open");
    EXPECT_EQ(Analytics::Count("ProHunt_Open"), 1);
}

TEST_F(AnalyticsWrappers, TheDependencyCheckRunsAfterItsDelayInGameTime) {
    // Each row gives the delay, the time scale, the time stepped and whether the check should be
    // done. With a delay of 2, stepping 1.5 s is too early and 2.2 s is enough. With a time scale
    // of 0 game time stands still, so even 3 s does not finish the wait.
    const struct {
        float delay;
        float timeScale;
        float seconds;
        bool ready;
    } cases[] = {{0.0f, 1.0f, 0.05f, true},
                 {2.0f, 1.0f, 1.5f, false},
                 {2.0f, 1.0f, 2.2f, true},
                 {2.0f, 0.0f, 3.0f, false}};
    for (const auto& c : cases) {
        // Restart comes first in each round so that no manager or time scale from the previous row
        // is left, and the scale is set before the manager starts waiting.
        Restart();
        engine::Time::SetTimeScale(c.timeScale);
        FirebaseManager* manager = MakeManager(c.delay);
        Seconds(c.seconds);
        EXPECT_EQ(manager->isDebuggable, c.ready) << "delay " << c.delay << " after " << c.seconds << " s";
        EXPECT_EQ(manager->app != nullptr, c.ready);
    }
}

TEST_F(AnalyticsWrappers, LoggingAddsDebugLinesOnlyOnceTheCheckSucceeded) {
    FirebaseManager* manager = MakeManager(0.0f);
    ASSERT_EQ(FirebaseManager::Instance(), manager);
    // Logged before the check has run, this event gets no debug line but is still recorded, which
    // is why it counts in the total below.
    manager->LogEvent("Early");
    EXPECT_EQ(DebugLines("LogEvent().eventName:  Early"), 0);
    Frames(2);
    ASSERT_TRUE(manager->isDebuggable);
    manager->LogEvent("Crossbow_Reward");
    manager->LogEvent("Upgrade", "level", 3);
    manager->LogEvent("Skin", "name", std::string("Sniper_1_Joker"));
    manager->LogEventParameter("Level", "number", 7);
    manager->LogEventParameter("Mode", "kind", std::string("duel"));
    EXPECT_EQ(DebugLines("LogEvent().eventName:  Crossbow_Reward"), 1);
    EXPECT_EQ(DebugLines("LogEvent().eventName:  Upgrade | parameterName:  level | (int)parameterValue:  3"),
              1);
    EXPECT_EQ(
        DebugLines(
            "LogEvent().eventName:  Skin | parameterName:  name | (string)parameterValue:  Sniper_1_Joker"),
        1);
    EXPECT_EQ(DebugLines(
                  "LogEventParameter().eventName:  Level | parameterName:  number | (int)parameterValue:  7"),
              1);
    EXPECT_EQ(
        DebugLines(
            "LogEventParameter().eventName:  Mode | parameterName:  kind | (string)parameterValue:  duel"),
        1);
    const auto& all = Analytics::events();
    // Six is the early event plus the five after the check. Index 0 is therefore "Early", index 2
    // is "Upgrade" and index 5 is "Mode".
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[2].parameters.at(0).name, "level");
    // The integer is held as the long long alternative of the variant, and std::get throws if
    // another alternative is stored.
    EXPECT_EQ(std::get<long long>(all[2].parameters.at(0).value), 3);
    EXPECT_EQ(std::get<std::string>(all[5].parameters.at(0).value), "duel");
}

TEST_F(AnalyticsWrappers, AFailedCheckLogsItsErrorAndEventsAreStillLogged) {
    Analytics::SetDependencyStatus(DependencyStatus::UnavailableMissing);
    FirebaseManager* manager = MakeManager(0.0f);
    GameObject::Create("Init")->AddComponent<InitializeAnalytics>();
    Frames(2);
    EXPECT_FALSE(manager->isDebuggable);
    // Two lines are expected because the manager and the InitializeAnalytics component each report
    // the failed status.
    EXPECT_EQ(log_.Count(LogLevel::Error, "UnavailableMissing"), 2);
    manager->LogEvent("Kindly_Enable_Wifi");
    EXPECT_EQ(Analytics::Count("Kindly_Enable_Wifi"), 1);
    EXPECT_EQ(DebugLines("LogEvent().eventName"), 0);
}

TEST_F(AnalyticsWrappers, TheBareCheckKeepsTheAppWhenAvailable) {
    auto* init = GameObject::Create("Init")->AddComponent<InitializeAnalytics>();
    Frames(2);
    EXPECT_NE(init->app, nullptr);
}

// Uses plain TEST because the names are built without a running engine.
TEST(AnalyticsEventNames, EveryNamedEventIsFormattedAsTheGameLogsIt) {
    using S = AnalyticsEvents::WeaponSet;
    // The name is an owned std::string, so text built by a helper stays valid through the loop. In
    // the skin rows the weapon index counts from 0 but the name counts from 1: Snipers with weapon
    // 0 and skin 4 gives "Sniper_1_Green", and weapon 1 gives "Sniper_2". A skin index past the
    // end, such as 5 for Snipers or 4 for Other, gives an empty name. Other yields "Machinegun_1"
    // for weapon 0 and weapon 3 alike.
    const struct {
        std::string name;
        const char* expected;
    } cases[] = {
        {AnalyticsEvents::LevelStart("ClubHunt_Levels", 1), "ClubHunt_Levels_1_Start"},
        {AnalyticsEvents::LevelClear("Adventure", 12), "Adventure_12_Clear"},
        {AnalyticsEvents::LevelFail("DinoHunt", 3), "DinoHunt_3_Fail"},
        {AnalyticsEvents::WeaponBoughtWithCoins("Hawk", 2), "WpnPrch_Coins_Hawk_Id_2"},
        {AnalyticsEvents::WeaponUnlockedByVideo("Hawk", 2), "WpnPrch_Video_Hawk_Id_2"},
        {AnalyticsEvents::kMainMenu, "ent_mainMenu"},
        {AnalyticsEvents::kCrossbowReward, "Crossbow_Reward"},
        {AnalyticsEvents::kComplete2xReward, "Complete_2x_Reward"},
        {AnalyticsEvents::kEnableWifi, "Kindly_Enable_Wifi"},
        {AnalyticsEvents::kBackOnline, "User_Back_Online"},
        {AnalyticsEvents::RewardedSkin(S::Snipers, 0, 0), "Sniper_1_Joker"},
        {AnalyticsEvents::RewardedSkin(S::Snipers, 0, 4), "Sniper_1_Green"},
        {AnalyticsEvents::RewardedSkin(S::Snipers, 1, 2), "Sniper_2_Skelton"},
        {AnalyticsEvents::RewardedSkin(S::Snipers, 0, 5), ""},
        {AnalyticsEvents::RewardedSkin(S::Shotguns, 0, 1), "Shotgun_1_Lips"},
        {AnalyticsEvents::RewardedSkin(S::Shotguns, 0, 4), "Shotgun_1_Blue"},
        {AnalyticsEvents::RewardedSkin(S::Shotguns, 1, 0), "Shotgun_2_Dollar"},
        {AnalyticsEvents::RewardedSkin(S::Other, 3, 2), "Machinegun_1_Havoleen"},
        {AnalyticsEvents::RewardedSkin(S::Other, 0, 3), "Machinegun_1_Army"},
        {AnalyticsEvents::RewardedSkin(S::Other, 0, 4), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name, c.expected);
    }
}

} // namespace
