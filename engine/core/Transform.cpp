/*
 * Keeps the pose of scene objects arranged in a tree, and works out world poses lazily. Setters
 * store local values and then call Touch, which takes a new number from a shared clock and marks
 * the subtree dirty. The first world read after that runs ComputeWorld, which refreshes ancestors
 * before combining their cached pose with the local one. World-space setters convert their input
 * into the parent's space, so only local values are ever stored as the source. Changes to the
 * tree's shape also advance a second clock.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TransformWatch.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
// Shared by all transforms, so a larger version always means a later change, whichever transform
// it came from.
unsigned long long transformClock = 0;
unsigned long long hierarchyClock = 0;
} // namespace

// Takes a first version from the clock, so even a fresh transform has a nonzero one.
Transform::Transform() {
    Touch();
}

Transform::~Transform() {
    if (watchSlot_ != 0) {
        TransformWatch::Forget(watchSlot_);
    }
}

// Must follow every write to the local pose: without localDirty_ the old local matrix would be
// reused, and without the new version readers comparing version() would miss the move.
void Transform::Touch() {
    version_ = ++transformClock;
    hasChanged_ = true;
    localDirty_ = true;
    MarkDirty();
}

// Stopping at a dirty transform relies on its descendants being dirty already, which makes
// repeated writes cheap. It also means a watch hears only the change from clean to dirty: two
// moves with no EnsureWorld between them give one report. Reading position() on a root does not
// clean it, as that returns the local value directly.
void Transform::MarkDirty() {
    if (dirty_) {
        return;
    }
    dirty_ = true;
    if (watchSlot_ != 0) {
        TransformWatch::Report(watchSlot_);
    }
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

void Transform::ComputeWorld() const {
    if (parent_ == nullptr) {
        world_ = localMatrix();
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldVersion_ = version_;
    } else {
        // The parent is cleaned first, recursively up to the root, so a clean transform never sits
        // under a dirty one; MarkDirty's early return depends on this.
        parent_->EnsureWorld();
        world_ = parent_->world_ * localMatrix();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(localScale_, parent_->worldScale_);
        // The later of the two changes wins: own version 5 under a parent at 7 gives 7, and a
        // later local write numbered 8 gives 8.
        worldVersion_ = std::max(version_, parent_->worldVersion_);
    }
    dirty_ = false;
}

unsigned long long Transform::clock() {
    return transformClock;
}

unsigned long long Transform::hierarchyVersion() {
    return hierarchyClock;
}

void Transform::NoteHierarchyChanged() {
    ++hierarchyClock;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && (parent == this || parent->IsChildOf(this))) {
        return; // would make a loop
    }
    // The world pose has to be read before the links change, since afterwards it would be computed
    // from the new parent.
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    NoteHierarchyChanged();
    Touch();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one;
        // Divides the parent's scale out per axis: world 6 under a parent of 2 stores 3. On an
        // axis where the parent's scale is zero, the world value is stored unchanged.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Covers localScale_, written directly above rather than through SetLocalScale.
    Touch();
    Engine& engine = Engine::current();
    GameObject* go = gameObject();
    if (parent_ != nullptr && parent_->gameObject()->sceneData() != go->sceneData()) {
        engine.MoveToScene(*go, parent_->gameObject()->sceneData());
    }
    engine.OnActiveChanged(*go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("Transform::GetChild: index " + std::to_string(index) + " of " +
                                std::to_string(childCount()));
    }
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    // Removing itself first makes the index count among the remaining siblings: moving A to 2 in
    // A, B, C leaves B, C, and inserting at 2 gives B, C, A. The clamp then also accepts the old
    // size, which SetAsLastSibling passes.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    NoteHierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

// Takes the first child matching each part and never backtracks: with two children named "Arm",
// "Arm/Hand" is looked up only under the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

// The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachChildren() {
    // Iterates over a copy, because each SetParent call erases the child from children_.
    auto children = children_;
    for (Transform* child : children) {
        child->SetParent(nullptr, true);
    }
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    localEulerKept_ = false;
    Touch();
}

void Transform::SetLocalEulerAngles(const Vector3& euler) {
    if (localEulerKept_ && Vector3::Identical(euler, localEuler_)) {
        hasChanged_ = true; // written all the same, though nothing moved
        return;
    }
    localRotation_ = Quaternion::Euler(euler).normalized();
    localEuler_ = euler;
    localEulerKept_ = true;
    Touch();
}

Vector3 Transform::localEulerAnglesAsSet() const {
    return localEulerKept_ ? localEuler_ : localRotation_.eulerAngles();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

const Matrix4x4& Transform::localMatrix() const {
    if (localDirty_) {
        local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localDirty_ = false;
    }
    return local_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    EnsureWorld();
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().inverse();
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ == nullptr ? p : parent_->InverseTransformPoint(p);
    Touch();
}

// World rotation is parent times local, so the parent's inverse goes on the left: a world turn of
// 120 degrees about y under a parent turned 90 stores 30.
void Transform::SetRotation(const Quaternion& q) {
    localRotation_ =
        parent_ == nullptr ? q.normalized() : (Quaternion::Inverse(parent_->rotation()) * q).normalized();
    localEulerKept_ = false;
    Touch();
}

void Transform::SetEulerAngles(const Vector3& euler) {
    SetRotation(Quaternion::Euler(euler));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

// Built from the world up axis, not the current rotation, so any earlier spin about the axis is
// discarded.
void Transform::SetUp(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::up, direction));
}

void Transform::SetRight(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::right, direction));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        // TransformDirection applies rotation only, so the object's scale does not stretch the
        // distance moved.
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo) {
    if (relativeTo == nullptr) {
        Translate(translation, Space::World);
    } else {
        SetPosition(position() + relativeTo->TransformDirection(translation));
    }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        Quaternion world = rotation();
        // Multiplies out to q * world, which applies the turn about the world's axes.
        SetRotation(world * (Quaternion::Inverse(world) * q * world));
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot: half a turn about y around (1,0,0) takes (3,0,0) to
    // (-1,0,0). SetPosition leaves the rotation alone, so the next line still reads the original
    // one.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Within about a millionth of a unit there is no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target != nullptr) {
        LookAt(target->position(), worldUp);
    }
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // The inverse is not cached: each call inverts the matrix again, including every SetPosition
    // under a parent.
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return worldToLocalMatrix().MultiplyVector(v);
}

} // namespace engine
