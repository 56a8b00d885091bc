/*
 * Gives each object an id and a shared anchor through which handles notice its end, and forwards
 * destruction and scene moves to the current Engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> lastInstanceId{0};
}

namespace detail {
void ThrowMissingReference(const std::type_info& type) {
    throw MissingReference(std::string("missing reference to ") + type.name());
}
} // namespace detail

// The atomic pre-increment makes the first id 1 and keeps ids distinct across threads.
Object::Object() : anchor_(std::make_shared<detail::Anchor>()), instanceId_(++lastInstanceId) {
    anchor_->object = this;
}

Object::~Object() {
    ReleaseAnchor();
}

void Object::ReleaseAnchor() {
    if (anchor_) {
        // Handles may outlive the object and keep the anchor alive, so it is emptied, not freed;
        // repeating this is harmless.
        anchor_->object = nullptr;
    }
}

void Object::Destroy(Object* object, float delay) {
    if (object == nullptr) {
        return;
    }
    Engine::current().RequestDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr) {
        return;
    }
    Engine::current().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(object)) {
            go = c->gameObject();
        }
    }
    if (go == nullptr) {
        Log::Warning("DontDestroyOnLoad needs a scene object");
        return;
    }
    // The root is moved even when a child or one of its components was passed.
    Transform* root = go->transform()->root();
    Engine& engine = Engine::current();
    engine.MoveToScene(*root->gameObject(), nullptr);
}

} // namespace engine
