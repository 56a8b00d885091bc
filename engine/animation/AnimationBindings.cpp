/*
 * Remembers which transform each curve path leads to, so that repeated poses avoid searching the
 * hierarchy. Resolve answers the expected next question from the table; ResolveAfresh takes the
 * rest, finding entries by the path string's address and searching under the root just for new or
 * changed paths. Both report to NoteAnswered, which keeps the expected position in step.
 */
#include "engine/animation/AnimationBindings.h"

#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"

namespace engine {

Transform* AnimationBindings::Resolve(Transform& root, const std::string& path) {
    // The question a pose asks every update: the one after the last, on the same model, nothing moved.
    if (next_ < bindings_.size()) {
        Binding& b = bindings_[next_];
        if (b.key == &path && root_ == &root && hierarchy_ == Transform::hierarchyVersion() &&
            b.path == path) {
            NoteAnswered(next_);
            return b.target;
        }
    }
    return ResolveAfresh(root, path);
}

void AnimationBindings::NoteAnswered(std::size_t i) {
    if (rewound_) {
        first_ = i;
        rewound_ = false;
    }
    next_ = i + 1;
}

void AnimationBindings::PrefetchTable() const {
    Prefetch(bindings_.data(), bindings_.size() * sizeof(Binding));
}

void AnimationBindings::PrefetchUpcoming(std::size_t ahead) const {
    std::size_t i = next_ + ahead;
    if (i < bindings_.size() && bindings_[i].target != nullptr) {
        Prefetch(bindings_[i].target, sizeof(Transform)); // maybe stale: fetching never faults
    }
}

Transform* AnimationBindings::ResolveAfresh(Transform& root, const std::string& path) {
    // The root has no entry in the table, so asking for it leaves the expected position unchanged.
    if (path.empty()) {
        return &root;
    }
    unsigned long long hierarchy = Transform::hierarchyVersion();
    // Stored targets hold for one root and one hierarchy version; after a change they could point
    // to moved or destroyed transforms.
    if (root_ != &root || hierarchy_ != hierarchy) {
        bindings_.clear();
        index_.clear();
        next_ = 0;
        first_ = 0;
        root_ = &root;
        hierarchy_ = hierarchy;
    }
    std::size_t i = next_;
    bool added = false;
    if (i >= bindings_.size() || bindings_[i].key != &path) {
        auto [it, fresh] = index_.try_emplace(&path, bindings_.size());
        if (fresh) {
            bindings_.push_back(Binding{&path, std::string(), nullptr});
        }
        i = it->second;
        added = fresh;
    }
    NoteAnswered(i);
    Binding& b = bindings_[i];
    // A path that was not found is remembered as null too, until the hierarchy changes.
    if (added || b.path != path) {
        b.path = path;
        b.target = root.Find(path);
    }
    return b.target;
}

} // namespace engine
