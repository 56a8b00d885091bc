#include "engine/animation/AnimationBindings.h"

#include "engine/core/Transform.h"

namespace engine {

Transform* AnimationBindings::Resolve(Transform& root, const std::string& path) {
    if (path.empty()) {
        return &root;
    }
    unsigned long long hierarchy = Transform::hierarchyVersion();
    if (root_ != &root || hierarchy_ != hierarchy) {
        bindings_.clear();
        root_ = &root;
        hierarchy_ = hierarchy;
    }
    auto [it, added] = bindings_.try_emplace(&path);
    Binding& b = it->second;
    if (added || b.path != path) {
        b.path = path;
        b.target = root.Find(path);
    }
    return b.target;
}

} // namespace engine
