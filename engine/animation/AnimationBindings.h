#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Transform;

// Which transform under an animated object each curve path names, found once and kept while the
// hierarchy stays as it is (any re-parenting, rename or destroy looks them up again).
class AnimationBindings {
public:
    // The transform `path` names under `root` ("" = the root), or nullptr when there is none.
    // `path` is a clip curve's own string: the clips outlive the bindings' users.
    Transform* Resolve(Transform& root, const std::string& path);

    // Starts fetching the table of bindings into the cache (see Prefetch).
    void PrefetchTable() const;
    // The transform of the binding `ahead` places after the one expected next, as last found (maybe
    // stale, or nullptr): only for fetching it into the cache early.
    const Transform* Upcoming(std::size_t ahead) const {
        std::size_t i = next_ + ahead;
        return i < bindings_.size() ? bindings_[i].target : nullptr;
    }

private:
    // Resolve for any question but the one expected next.
    Transform* ResolveAfresh(Transform& root, const std::string& path);

    struct Binding {
        const std::string* key = nullptr;
        std::string path; // a copy, so that a string that reused the key's address is told apart
        Transform* target = nullptr;
    };
    std::vector<Binding> bindings_; // in the order first asked for
    std::unordered_map<const std::string*, std::size_t> index_;
    // Where the binding after the last one asked for sits: a pose asks in the same order every update,
    // so the next question is mostly that one.
    std::size_t next_ = 0;
    const Transform* root_ = nullptr;
    unsigned long long hierarchy_ = 0;
};

} // namespace engine
