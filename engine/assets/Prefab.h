#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A reference to a registered prefab: a named builder that the content provides.
class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // True when it names a registered prefab.
    bool valid() const;
    explicit operator bool() const { return valid(); }
    bool operator==(const Prefab& other) const { return name_ == other.name_; }

private:
    std::string name_;
};

// The content's prefab builders. A builder creates the prefab's objects at the origin and returns
// the root; Instantiate runs it inside a build scope so every Awake sees the whole prefab.
class Prefabs {
public:
    using Builder = std::function<GameObject*()>;

    static void Register(std::string name, Builder builder);
    static bool Exists(const std::string& name);
    // Places a prefab as a designer would in a scene: the root keeps the prefab's own name.
    static GameObject* Spawn(const std::string& name, Transform* parent = nullptr);
};

} // namespace engine
