/*
 * Passes event names on to the analytics logger; the pro-hunt variant first checks the lock
 * overlay, which also counts as hidden when a parent is inactive.
 */
#include "services/FirebaseEvents.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/Analytics.h"
#include "services/AnalyticsEvents.h"

void FirebaseEvents::Start() {
    engine::Analytics::LogEvent(AnalyticsEvents::kMainMenu);
}

void FirebaseEvents::InvokeFirebaseEvent(const std::string& eventName) {
    engine::Analytics::LogEvent(eventName);
}

void FirebaseEvents::EventCheckForProHunt(const std::string& eventName) {
    if (!LockedObjectProhunt->activeInHierarchy()) {
        engine::Analytics::LogEvent(eventName);
    }
}
