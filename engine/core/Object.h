#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Object;
class GameObject;
class Transform;
class Prefab;
struct Vector3;
struct Quaternion;

namespace detail {
// Shared by an object and every handle to it; emptied when the object is gone,
// so that handles read empty instead of dangling.
struct Anchor {
    Object* object = nullptr;
};
} // namespace detail

// Base of everything the engine names and destroys: scene objects, components and data assets.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The object's name (a scene object's name, or a data asset's name).
    virtual const std::string& name() const = 0;
    // Renames the object.
    virtual void SetName(std::string name) = 0;
    // A number unique to this object for the whole run.
    int GetInstanceID() const { return instanceId_; }
    // True once Destroy or DestroyImmediate was asked for; the object may still be readable this frame.
    bool destroyRequested() const { return destroyRequested_; }

    // Destroys a scene object or component at the end of the frame, or after `delay` seconds of game time.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys a scene object or component now: its callbacks run and handles to it read empty.
    static void DestroyImmediate(Object* object);
    // Keeps a root scene object (with its children) alive across single scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Builds a copy of a prefab (see engine/assets/Prefab.h); Awake of its components runs inside.
    static GameObject* Instantiate(const Prefab& prefab);
    static GameObject* Instantiate(const Prefab& prefab, Transform* parent);
    static GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    // Builds a copy of an object that was made from a prefab (the same prefab is built again).
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

    // Internal: the liveness anchor handles share.
    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

protected:
    Object();

    // Internal: called by the engine when the object is torn down; handles read empty afterwards.
    void ReleaseAnchor();
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    friend class Engine;
    // Only what every object needs lives here: components are made by the thousand and walked by the
    // frame loop, so their name (their object's) and other rarely read data live elsewhere.
    std::shared_ptr<detail::Anchor> anchor_;
    int instanceId_ = 0;
    bool destroyRequested_ = false;
};

} // namespace engine
