/*
 * Makes game objects from named prefabs, each of which is a builder function registered with the
 * engine. Prefabs::Spawn and the Instantiate overloads end in Build, which runs the builder
 * between BeginBuild and EndBuild and then sets the name, place and parent. Copying an existing
 * object also goes through its prefab, so an object without a prefab name cannot be copied.
 */
#include "engine/assets/Prefab.h"

#include "engine/assets/PrefabRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <optional>

namespace engine {
namespace {

// Says where a new object goes. An empty position or rotation leaves what the builder set, which
// is not the same as asking for zero; clone adds "(Clone)" to the name.
struct Placement {
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    Transform* parent = nullptr;
    bool clone = true;
};

// Returns nullptr when the name is unknown or the builder throws or returns nothing. origin is the
// file and field that named the prefab, and it goes into the message when there is one.
GameObject* Build(const std::string& name, const Placement& at, const std::string& origin = {}) {
    Engine& engine = Engine::current();
    const Prefabs::Builder* builder = engine.prefabs().Find(name);
    if (builder == nullptr) {
        if (origin.empty()) {
            Log::Errorf("no prefab called '{}'", name);
        } else {
            Log::Errorf("{}: no prefab called '{}'; nothing is made", origin, name);
        }
        return nullptr;
    }
    engine.BeginBuild();
    GameObject* root = nullptr;
    // The exception is caught here so that EndBuild below still pairs with BeginBuild.
    try {
        root = (*builder)();
    } catch (const std::exception& e) {
        Log::Errorf("building prefab '{}' failed: {}", name, e.what());
    }
    if (root != nullptr) {
        // Recorded on the root so that Instantiate can find the builder again from the object
        // alone.
        root->SetPrefabName(name);
        if (at.clone) {
            root->SetName(root->name() + "(Clone)");
        }
        Transform* t = root->transform();
        // A given position or rotation is set before the parent, and SetParent then gets true.
        // Without either, the parent is set with false.
        if (at.position || at.rotation) {
            if (at.position) {
                t->SetPosition(*at.position);
            }
            if (at.rotation) {
                t->SetRotation(*at.rotation);
            }
            if (at.parent != nullptr) {
                t->SetParent(at.parent, true);
            }
        } else if (at.parent != nullptr) {
            t->SetParent(at.parent, false);
        }
    }
    engine.EndBuild();
    return root;
}

} // namespace

// False, and not an error, while there is no engine, so it can be asked before one exists.
bool Prefab::valid() const {
    Engine* engine = Engine::currentOrNull();
    return engine != nullptr && !name_.empty() && engine->prefabs().Find(name_) != nullptr;
}

void Prefabs::Register(std::string name, Builder builder) {
    Engine::current().prefabs().Register(std::move(name), std::move(builder));
}

bool Prefabs::Exists(const std::string& name) {
    return Engine::current().prefabs().Find(name) != nullptr;
}

GameObject* Prefabs::Spawn(const std::string& name, Transform* parent) {
    // With clone false the object keeps the name its builder gave it.
    return Build(name, Placement{std::nullopt, std::nullopt, parent, false});
}

GameObject* Object::Instantiate(const Prefab& prefab) {
    return Build(prefab.name(), Placement{}, prefab.origin());
}

GameObject* Object::Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab.name(), Placement{std::nullopt, std::nullopt, parent, true}, prefab.origin());
}

GameObject* Object::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return Build(prefab.name(), Placement{position, rotation, parent, true}, prefab.origin());
}

GameObject* Object::Instantiate(const GameObject* original) {
    if (original == nullptr) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    // The copy takes the original's position and rotation but not its parent.
    return Instantiate(original, original->transform()->position(), original->transform()->rotation(),
                       nullptr);
}

// Builds the prefab anew and does not duplicate the object. Of the original's present state, only
// the name, the local scale and being inactive carry over, so other changes made since it was
// built are not in the copy.
GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (original == nullptr) {
        Log::Error("Instantiate: the original is missing");
        return nullptr;
    }
    if (original->prefabName().empty()) {
        Log::Errorf("Instantiate: '{}' was not made from a prefab and cannot be copied", original->name());
        return nullptr;
    }
    Engine& engine = Engine::current();
    // Build opens a pair of its own inside this one. The outer pair keeps the name, scale and
    // active state below within the same build.
    engine.BeginBuild();
    // clone is false because the suffix goes on the original's current name just below, not on the
    // builder's: a copy of "Wolf(Clone)" is called "Wolf(Clone)(Clone)".
    GameObject* copy = Build(original->prefabName(), Placement{position, rotation, parent, false});
    if (copy != nullptr) {
        copy->SetName(original->name() + "(Clone)");
        copy->transform()->SetLocalScale(original->transform()->localScale());
        if (!original->activeSelf()) {
            copy->SetActive(false);
        }
    }
    engine.EndBuild();
    return copy;
}

} // namespace engine
