#pragma once

#include "engine/core/Component.h"
#include "engine/core/NamedObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Transform;
struct SceneData;
class Scene;

// A scene object: a name, a tag, a layer, an active flag and a list of components,
// the first of which is always its Transform. The engine owns every scene object.
class GameObject final : public NamedObject {
    struct CreateKey {
        explicit CreateKey() = default;
    };

public:
    // Use Create: scene objects are owned by the engine.
    GameObject(CreateKey, std::string name);
    ~GameObject() override;

    // Creates an empty scene object (with its transform) in the scene being built, or the active scene.
    static GameObject* Create(std::string name = "GameObject");
    // Creates one as a child of `parent` (at the parent's origin).
    static GameObject* Create(std::string name, Transform* parent);

    Transform* transform() const { return transform_; }
    // Internal: the first UI rectangle component (a RectTransform), or null; RectTransform::Of reads it.
    Component* rectTransformComponent() const { return rectTransform_; }
    // Renames the object (paths that name it are looked up again).
    void SetName(std::string name) override;

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // The layer, 0 to 31; physics queries and cameras filter by it.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its ancestors: only then do its components get callbacks.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates the object; OnEnable / OnDisable run for its and its children's components.
    void SetActive(bool active);

    // The scene this object belongs to.
    Scene scene() const;
    // The prefab this object was built from, empty when none.
    const std::string& prefabName() const { return prefabName_; }

    // Adds a component. Its Awake and OnEnable run at once when the object is active
    // (inside a scene or prefab build they run when the build ends, in creation order).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Looks on this object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Looks on this object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Every component, the transform first.
    std::vector<Component*> components() const;

    // Message calls by name (see Component).
    void SendMessage(std::string_view message, const std::any& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessageUpwards(std::string_view message, const std::any& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view message, const std::any& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // The first active object with this name (a path "a/b" walks down from a root object).
    static GameObject* Find(std::string_view name);
    // The first active object with this tag.
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    // Every active object with this tag, in creation order.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Every live scene object in creation order (inactive ones too); for finders and tools.
    static std::vector<GameObject*> All();

    // Internal.
    SceneData* sceneData() const { return scene_; }
    void SetPrefabName(std::string name) { prefabName_ = std::move(name); }

private:
    friend class Engine;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    // Points the rectangle slot at the first rectangle component left (after one was removed).
    void FindRectTransform();
    void Visit(bool includeInactive, const std::function<bool(const GameObject&)>& visitor) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Component* rectTransform_ = nullptr;
    std::string tag_ = "Untagged";
    std::string prefabName_;
    SceneData* scene_ = nullptr;
    int layer_ = 0;
    int slot_ = -1; // index in the engine's object list
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

// Every live component of type T, in creation order of their objects.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : GameObject::All()) {
        if (!includeInactive && !go->activeInHierarchy()) {
            continue;
        }
        for (T* t : go->GetComponents<T>()) {
            out.push_back(t);
        }
    }
    return out;
}

// The first live component of type T, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : GameObject::All()) {
        if (!includeInactive && !go->activeInHierarchy()) {
            continue;
        }
        if (T* t = go->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    Visit(includeInactive, [&](const GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Visit(includeInactive, [&](const GameObject& go) {
        for (T* t : go.GetComponents<T>()) {
            out.push_back(t);
        }
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) {
            continue;
        }
        if (T* c = go->GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) {
            continue;
        }
        for (T* c : go->GetComponents<T>()) {
            out.push_back(c);
        }
    }
    return out;
}

// Component's forwarding templates, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

} // namespace engine
