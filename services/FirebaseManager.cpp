#include "services/FirebaseManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"

engine::Ref<FirebaseManager> FirebaseManager::instance_;

FirebaseManager* FirebaseManager::Instance() {
    if (!instance_) {
        instance_ = engine::FindObjectOfType<FirebaseManager>();
        if (instance_) {
            engine::Object::DontDestroyOnLoad(instance_->transform()->root()->gameObject());
        }
    }
    return instance_.get();
}

void FirebaseManager::LogEvent(const std::string& eventName) {
    if (isDebuggable) {
        engine::Log::Info("LogEvent().eventName:  " + eventName);
    }
    engine::Analytics::LogEvent(eventName);
}
