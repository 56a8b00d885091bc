#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <typeinfo>

namespace KorvelScripts {

template <class T = void>
class Singleton;

// The non-generic base of every singleton: the run's quit flag, after which no singleton is
// handed out (code running during shutdown must live without its managers).
template <>
class Singleton<void> : public engine::Behaviour {
public:
    // True once the app has quit.
    static bool Quitting();
    // Sets the quit flag.
    static void SetQuitting(bool quitting);

    // Raises the quit flag when the app quits; derived classes that handle the quit call this too.
    void OnApplicationQuit() override;

protected:
    // The type's full name with its namespace, written with dots ("KorvelScripts.MainManager").
    static std::string TypeFullName(const std::type_info& type);
};

// A scene component of which one instance is handed out on demand: found in the loaded scenes,
// or created on an object of its own; duplicates are destroyed. With `_persistent` its object
// survives scene loads. Derived classes hook their set-up into OnAwake.
template <class T>
class Singleton : public Singleton<void> {
public:
    // Whether the object persists across scene loads.
    bool _persistent = false;

    // The one instance, found or created on first use; nullptr after the app has quit.
    static T* Instance();

    // Makes the object persistent when asked, then runs OnAwake. Derived classes that override
    // Awake call it.
    void Awake() override;

protected:
    // Called at the end of the creation step; empty here.
    virtual void OnAwake() {}

private:
    // The instance handed out; set only by Instance.
    inline static engine::Ref<T> _instance;
    // Guards the find-or-create step (recursive: a new instance's set-up may ask for it again).
    inline static std::recursive_mutex Lock;
};

template <class T>
T* Singleton<T>::Instance() {
    if (Quitting()) {
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(Lock);
    std::vector<T*> found = engine::FindObjectsOfType<T>();
    if (_instance) {
        for (T* other : found) {
            if (other != _instance.get()) {
                engine::Object::Destroy(other->gameObject());
            }
        }
        return _instance.get();
    }
    if (found.empty()) {
        auto* go = engine::GameObject::Create(fmt::format("{0} ({1})", TypeFullName(typeid(T)), "Singleton"));
        _instance = go->template AddComponent<T>();
        return _instance.get();
    }
    for (std::size_t i = 1; i < found.size(); ++i) {
        engine::Object::Destroy(found[i]->gameObject());
    }
    _instance = found.front();
    engine::GameObject* go = found.front()->gameObject();
    if (go->name().find("Singleton") == std::string::npos) {
        go->SetName(go->name() + " (Singleton)");
    }
    return _instance.get();
}

template <class T>
void Singleton<T>::Awake() {
    if (_persistent) {
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    OnAwake();
}

} // namespace KorvelScripts
