/*
 * Builds scene objects, attaches components to them, delivers named messages through the hierarchy
 * and looks objects up by name, path or tag. A new object is handed to the current Engine before
 * its Transform is added, because attaching a component notifies that engine. The message calls
 * share one delivery helper and report a missing receiver once per call, not once per object. The
 * finders scan the engine's live objects on each call and skip those that are inactive in the
 * hierarchy.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneRegistry.h"

#include <exception>

namespace engine {
namespace {

// Calls one component's handler; a failing receiver is logged like any failing callback.
bool Deliver(Component& c, std::string_view message, const std::any& arg) {
    try {
        return c.ReceiveMessage(message, arg);
    } catch (const std::exception& e) {
        Log::Errorf("{}: message '{}' failed: {}", c.name(), message, e.what());
        // A handler that threw still counts as a receiver, so the caller does not log a "no
        // receiver" error on top of this one.
        return true;
    }
}

bool DeliverToObject(GameObject& go, std::string_view message, const std::any& arg) {
    bool handled = false;
    // components() returns a fresh vector, so a handler that adds a component does not disturb
    // this loop; the new one misses the current message.
    for (Component* c : go.components()) {
        // The |= does not short-circuit: later components get the message even after an earlier
        // one handled it.
        handled |= Deliver(*c, message, arg);
    }
    return handled;
}

void ReportUnhandled(const GameObject& go, std::string_view message, SendMessageOptions options) {
    if (options == SendMessageOptions::RequireReceiver) {
        Log::Errorf("SendMessage {} has no receiver on '{}'", message, go.name());
    }
}

} // namespace

// The constructor is public so that std::make_unique can call it, but CreateKey is private, which
// keeps construction inside the class.
GameObject::GameObject(CreateKey, std::string name) : NamedObject(std::move(name)) {}

void GameObject::SetName(std::string name) {
    NamedObject::SetName(std::move(name));
    Transform::NoteHierarchyChanged();
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    Engine& engine = Engine::current();
    auto owned = std::make_unique<GameObject>(CreateKey{}, std::move(name));
    GameObject* go = engine.AdoptGameObject(std::move(owned), engine.scenes().targetScene());
    go->AddComponent<Transform>();
    return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::current();
    // Inside a build, Awake and OnEnable wait for EndBuild, so the parent is already set when they
    // run.
    engine.BeginBuild();
    GameObject* go = Create(std::move(name));
    if (parent != nullptr) {
        go->transform()->SetParent(parent, false);
    }
    engine.EndBuild();
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer is set before the engine is notified, because the component's GetComponent
    // calls go through it.
    raw->gameObject_ = this;
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        if (transform_ != nullptr) {
            Log::Warning("a scene object has one transform only");
            return;
        }
        transform_ = t;
    }
    // Fills an empty slot only, so a second rectangle never displaces the first.
    if (rectTransform_ == nullptr && raw->IsRectTransform()) {
        rectTransform_ = raw;
    }
    // Stored before the engine hears of it, so callbacks can already find the component; raw stays
    // valid because the move transfers ownership without moving the component itself.
    components_.push_back(std::move(component));
    Engine::current().OnComponentAttached(*raw);
}

void GameObject::FindRectTransform() {
    // Which ancestors have a rectangle changed: lookups up the hierarchy look again.
    Transform::NoteHierarchyChanged();
    // Cleared first, so the slot ends up null when no rectangle is left.
    rectTransform_ = nullptr;
    for (const auto& c : components_) {
        if (c->IsRectTransform()) {
            rectTransform_ = c.get();
            return;
        }
    }
}

void GameObject::SetLayer(int layer) {
    // A rejected value leaves the current layer as it was: 31 is accepted, 32 is not.
    if (layer < 0 || layer > 31) {
        Log::Warningf("layer {} out of range 0-31 on '{}'", layer, name());
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Only the object's own flag changes here; activeInHierarchy_, which the finders and Visit
    // test, is not written by this method.
    activeSelf_ = active;
    Engine::current().OnActiveChanged(*this);
}

Scene GameObject::scene() const {
    // An object without a scene yields a Scene with handle 0.
    return Scene(scene_ ? scene_->handle : 0);
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) {
        out.push_back(c.get());
    }
    return out;
}

void GameObject::Visit(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    // Depth first, each object before its children; stop as soon as the visitor says so.
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        // Skipping an inactive object also skips its whole subtree, since its children are never
        // pushed.
        if (!includeInactive && !go->activeInHierarchy_) {
            continue;
        }
        if (!visitor(*go)) {
            return;
        }
        const auto& children = go->transform_->children_;
        // Pushed in reverse because the stack pops from the back: for children A and B, B goes on
        // first, so A and its descendants are visited before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back((*it)->gameObject());
        }
    }
}

void GameObject::SendMessage(std::string_view message, const std::any& arg, SendMessageOptions options) {
    if (!DeliverToObject(*this, message, arg)) {
        ReportUnhandled(*this, message, options);
    }
}

void GameObject::SendMessageUpwards(std::string_view message, const std::any& arg,
                                    SendMessageOptions options) {
    bool handled = false;
    // Starts at this object and climbs to the root without stopping at the first receiver.
    for (Transform* t = transform_; t != nullptr; t = t->parent()) {
        handled |= DeliverToObject(*t->gameObject(), message, arg);
    }
    if (!handled) {
        ReportUnhandled(*this, message, options);
    }
}

void GameObject::BroadcastMessage(std::string_view message, const std::any& arg, SendMessageOptions options) {
    std::vector<GameObject*> targets;
    // Targets are collected before anything is delivered, so a handler that changes the hierarchy
    // cannot alter the walk. An inactive starting object gives no targets and counts as unhandled.
    Visit(false, [&](const GameObject& go) {
        targets.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    bool handled = false;
    for (GameObject* go : targets) {
        handled |= DeliverToObject(*go, message, arg);
    }
    if (!handled) {
        ReportUnhandled(*this, message, options);
    }
}

GameObject* GameObject::Find(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        // A path: the first segment names an active root object.
        bool fromRoot = name.front() == '/';
        // For "/a/b/c", path is "a/b/c", first is "a" and rest is "b/c"; "a/b/c" splits the same
        // way. "/a" leaves rest empty and matches root objects only, while plain "a" matches at
        // any depth.
        std::string_view path = fromRoot ? name.substr(1) : name;
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (GameObject* go : All()) {
            if (go->activeInHierarchy() && go->transform()->parent() == nullptr && go->name() == first) {
                if (rest.empty()) {
                    return go;
                }
                // When the rest is not found or is inactive, the loop goes on, as another root may
                // have the same name.
                Transform* t = go->transform()->Find(rest);
                if (t != nullptr && t->gameObject()->activeInHierarchy()) {
                    return t->gameObject();
                }
            }
        }
        return nullptr;
    }
    for (GameObject* go : All()) {
        if (go->activeInHierarchy() && go->name() == name) {
            return go;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : All()) {
        if (go->activeInHierarchy() && go->CompareTag(tag)) {
            return go;
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : All()) {
        if (go->activeInHierarchy() && go->CompareTag(tag)) {
            out.push_back(go);
        }
    }
    return out;
}

std::vector<GameObject*> GameObject::All() {
    return Engine::current().LiveObjects();
}

} // namespace engine
