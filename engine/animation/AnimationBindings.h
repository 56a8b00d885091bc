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

    // A pose starts asking again, from its first value: the question expected next is the one that came
    // first last time, so the first question takes the quick path too.
    void Rewind() {
        next_ = first_;
        rewound_ = true;
    }

    // Start fetching into the cache (see Prefetch) the table of bindings, or the transform last found for
    // the binding `ahead` places after the one expected next (a pose asks in the same order every update).
    void PrefetchTable() const;
    void PrefetchUpcoming(std::size_t ahead) const;

private:
    // Resolve for any question but the one expected next.
    Transform* ResolveAfresh(Transform& root, const std::string& path);
    // The question just answered was binding `i`'s.
    void NoteAnswered(std::size_t i);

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
    // The binding of the first question after the last Rewind.
    std::size_t first_ = 0;
    bool rewound_ = false;
    const Transform* root_ = nullptr;
    unsigned long long hierarchy_ = 0;
};

} // namespace engine
