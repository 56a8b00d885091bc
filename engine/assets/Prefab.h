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
    // A reference read from a data file: `origin` says where ("<file>: field 'x'"), so that a
    // prefab that does not exist is reported with the place that names it.
    Prefab(std::string name, std::string origin) : name_(std::move(name)), origin_(std::move(origin)) {}

    const std::string& name() const { return name_; }
    // Where the reference was read from; empty when made in code.
    const std::string& origin() const { return origin_; }
    // True when it names a registered prefab.
    bool valid() const;
    explicit operator bool() const { return valid(); }
    bool operator==(const Prefab& other) const { return name_ == other.name_; }

private:
    std::string name_;
    std::string origin_;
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
