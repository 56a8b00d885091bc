#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Transform;

// Which transform under an animated object each curve path names, found once and kept while the
// hierarchy stays as it is (any re-parenting, rename or destroy looks them up again).
class AnimationBindings {
public:
    // The transform `path` names under `root` ("" = the root), or nullptr when there is none.
    // `path` is a clip curve's own string: the clips outlive the bindings' users.
    Transform* Resolve(Transform& root, const std::string& path);

private:
    struct Binding {
        std::string path; // a copy, so that a string that reused the key's address is told apart
        Transform* target = nullptr;
    };
    std::unordered_map<const std::string*, Binding> bindings_;
    const Transform* root_ = nullptr;
    unsigned long long hierarchy_ = 0;
};

} // namespace engine
