#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

#include <exception>
#include <vector>

namespace engine {

// Delivers one UI event to the components of an object that implement its handler interface, or
// finds the object in a hierarchy that would take it. Disabled behaviours take no events; a handler
// that throws is logged and the others still run.
class ExecuteEvents {
public:
    // Calls `method` on every enabled handler `H` on `target`; true when there was one.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& eventData,
                        void (H::*method)(PointerEventData&)) {
        if (target == nullptr) {
            return false;
        }
        std::vector<Ref<Component>> handlers;
        for (Component* c : target->components()) {
            if (dynamic_cast<H*>(c) != nullptr && Accepts(c)) {
                handlers.emplace_back(c);
            }
        }
        for (const auto& ref : handlers) {
            Component* c = ref.get();
            if (c == nullptr || !Accepts(c)) {
                continue;
            }
            try {
                (dynamic_cast<H*>(c)->*method)(eventData);
            } catch (const std::exception& e) {
                Log::Errorf("UI event handler on '{}' failed: {}", c->name(), e.what());
            } catch (...) {
                Log::Errorf("UI event handler on '{}' failed", c->name());
            }
        }
        return !handlers.empty();
    }

    // Delivers to `root` or the nearest ancestor that handles `H`; returns the object that took it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& eventData,
                                        void (H::*method)(PointerEventData&)) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler != nullptr) {
            Execute<H>(handler, eventData, method);
        }
        return handler;
    }

    // `root` or the nearest ancestor with an enabled handler `H`, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root != nullptr ? root->transform() : nullptr; t != nullptr; t = t->parent()) {
            if (CanHandleEvent<H>(t->gameObject())) {
                return t->gameObject();
            }
        }
        return nullptr;
    }

    // True when `object` has an enabled handler `H`.
    template <class H>
    static bool CanHandleEvent(GameObject* object) {
        if (object == nullptr) {
            return false;
        }
        for (Component* c : object->components()) {
            if (dynamic_cast<H*>(c) != nullptr && Accepts(c)) {
                return true;
            }
        }
        return false;
    }

private:
    static bool Accepts(Component* c) {
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        return behaviour == nullptr || behaviour->isActiveAndEnabled();
    }
};

} // namespace engine
