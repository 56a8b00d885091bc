/*
 * Immortalize looks through the registry held by SO_MainManager, then either adds this object and
 * makes it persist or destroys it. OnDestroy takes the entry out again, which frees the identifier
 * for a later copy.
 */
#include "framework/Immortal.h"

#include "engine/core/Log.h"
#include "framework/SO_MainManager.h"

#include <algorithm>

namespace KorvelScripts {

void Immortal::Start() {
    if (beImmortal) {
        Immortalize();
    }
}

void Immortal::Immortalize() {
    SO_MainManager* mainManager = SO_MainManager::Instance();
    if (mainManager == nullptr) {
        engine::Log::Warningf("'{}' cannot register as immortal: the global state is missing", name());
        return;
    }
    auto& registry = mainManager->Immortals;
    bool registered = std::any_of(registry.begin(), registry.end(),
                                  [this](const engine::Ref<Immortal>& entry) { return entry.get() == this; });
    // An object already in the registry is destroyed as well, so Immortalize must run only once
    // per object.
    if (SingletonId.empty() || registered) {
        Destroy(gameObject());
        return;
    }
    for (const engine::Ref<Immortal>& entry : registry) {
        if (entry && entry->SingletonId == SingletonId) {
            Destroy(gameObject());
            return;
        }
    }
    registry.emplace_back(this);
    DontDestroyOnLoad(gameObject());
}

void Immortal::OnDestroy() {
    // Only an already loaded global state can hold the entry; a shutdown must not load it again.
    SO_MainManager* mainManager = SO_MainManager::instance.get();
    if (mainManager == nullptr) {
        return;
    }
    // The match is by object, not by identifier: a rejected duplicate shares the identifier and
    // must not remove the surviving copy's entry.
    std::erase_if(mainManager->Immortals,
                  [this](const engine::Ref<Immortal>& entry) { return entry.get() == this; });
}

} // namespace KorvelScripts
