/*
 * Forwards events to analytics, with an optional log line before each. Start runs a dependency
 * check directly or through a delay coroutine, and the check's callback stores the app and sets
 * `isDebuggable`, the flag that Debug reads. The logging methods do not wait for the check: events
 * sent earlier are still passed on, by default without the log line.
 */
#include "services/FirebaseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/BackendDatabase.h"
#include "services/InitializeAnalytics.h"

engine::Ref<FirebaseManager> FirebaseManager::instance_;

FirebaseManager* FirebaseManager::Instance() {
    // The search runs while nothing is remembered, and again if the remembered wrapper has been
    // destroyed. With no wrapper in the scenes, each call searches anew.
    if (!instance_) {
        instance_ = engine::FindObjectOfType<FirebaseManager>();
        if (instance_) {
            // The root object is kept, so everything else beneath it survives scene loads too.
            engine::Object::DontDestroyOnLoad(instance_->transform()->root()->gameObject());
        }
    }
    return instance_.get();
}

void FirebaseManager::Start() {
    // A zero or negative delay checks directly, without a coroutine.
    if (initializationDelay > 0.0f) {
        StartCoroutine(CheckDependenciesLater(initializationDelay));
    } else {
        CheckDependencies();
    }
}

engine::Routine FirebaseManager::CheckDependenciesLater(float seconds) {
    co_await engine::Wait(seconds);
    CheckDependencies();
}

void FirebaseManager::CheckDependencies() {
    // The check runs whatever the network status says: analytics queues its events while offline.
    engine::Ref<FirebaseManager> self(this);
    try {
        engine::Analytics::CheckAndFixDependencies([self](engine::DependencyStatus status) {
            if (status != engine::DependencyStatus::Available) {
                engine::Log::Error(InitializeAnalytics::DependencyError(status));
                return;
            }
            // A failed status is logged even if the wrapper is gone, but the fields can be set
            // only while it exists.
            if (self) {
                self->app = engine::BackendApp::DefaultInstance();
                self->isDebuggable = true;
            }
        });
    } catch (const std::exception& e) {
        // The message is logged and the exception passed on, so it still reaches Start or the
        // delay coroutine.
        engine::Log::Error(e.what());
        throw;
    }
}

// Callers build the line before this test, so the text is put together even while debugging is
// off.
void FirebaseManager::Debug(const std::string& line) const {
    if (isDebuggable) {
        engine::Log::Info(line);
    }
}

void FirebaseManager::LogEvent(const std::string& eventName) {
    Debug("LogEvent().eventName:  " + eventName);
    engine::Analytics::LogEvent(eventName);
}

void FirebaseManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                               int parameterValue) {
    Debug("LogEvent().eventName:  " + eventName + " | parameterName:  " + parameterName +
          " | (int)parameterValue:  " + std::to_string(parameterValue));
    engine::Analytics::LogEvent(eventName, parameterName, static_cast<long long>(parameterValue));
}

void FirebaseManager::LogEvent(const std::string& eventName, const std::string& parameterName,
                               const std::string& parameterValue) {
    Debug("LogEvent().eventName:  " + eventName + " | parameterName:  " + parameterName +
          " | (string)parameterValue:  " + parameterValue);
    engine::Analytics::LogEvent(eventName, parameterName, parameterValue);
}

void FirebaseManager::LogEventParameter(const std::string& eventName, const std::string& parameterName,
                                        int parameterValue) {
    Debug("LogEventParameter().eventName:  " + eventName + " | parameterName:  " + parameterName +
          " | (int)parameterValue:  " + std::to_string(parameterValue));
    // The inner braces form one name and value pair and the outer ones the list around it, unlike
    // LogEvent, which passes name and value as separate arguments.
    engine::Analytics::LogEvent(eventName, {{parameterName, static_cast<long long>(parameterValue)}});
}

void FirebaseManager::LogEventParameter(const std::string& eventName, const std::string& parameterName,
                                        const std::string& parameterValue) {
    Debug("LogEventParameter().eventName:  " + eventName + " | parameterName:  " + parameterName +
          " | (string)parameterValue:  " + parameterValue);
    engine::Analytics::LogEvent(eventName, {{parameterName, parameterValue}});
}
