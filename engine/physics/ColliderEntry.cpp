/*
 * Translates between the world's collider records and the Bullet objects that carry their shapes.
 * A shape sits either in its own collision object or as a child of a rigid body's compound, and
 * each lookup tries the object first.
 */
#include "engine/physics/ColliderEntry.h"

#include "engine/physics/BodyEntry.h"
#include "engine/physics/BulletConvert.h"

namespace engine::detail {

// For a compound child, the body's transform is applied to the child's local one: an unrotated
// body at x = 10 with a child at x = 2 gives 12. The index check avoids reading past the
// compound's children; without a carrier the result is identity.
btTransform WorldTransformOf(const ColliderEntry& entry) {
    if (entry.object) {
        return entry.object->getWorldTransform();
    }
    if (entry.body != nullptr && entry.body->body && entry.childIndex >= 0 &&
        entry.childIndex < entry.body->compound->getNumChildShapes()) {
        return entry.body->body->getWorldTransform() *
               entry.body->compound->getChildTransform(entry.childIndex);
    }
    return btTransform::getIdentity();
}

ShapePose WorldPoseOf(const ColliderEntry& entry) {
    btTransform t = WorldTransformOf(entry);
    return {FromBullet(t.getOrigin()), FromBullet(t.getRotation()), entry.builtScale};
}

const btCollisionObject* CarrierOf(const ColliderEntry& entry) {
    if (entry.object) {
        return entry.object.get();
    }
    return entry.body != nullptr ? entry.body->body.get() : nullptr;
}

ColliderEntry* EntryOf(const btCollisionObject* object, int childIndex) {
    if (object == nullptr) {
        return nullptr;
    }
    // The user index tells which type the untyped user pointer holds, so it must be checked before
    // the cast.
    switch (object->getUserIndex()) {
    case KindCollider:
        return static_cast<ColliderEntry*>(object->getUserPointer());
    case KindBody: {
        auto* body = static_cast<BodyEntry*>(object->getUserPointer());
        if (body == nullptr || body->members.empty()) {
            return nullptr;
        }
        if (childIndex < 0 || childIndex >= static_cast<int>(body->members.size())) {
            childIndex = 0; // a lone child, or a nested index Bullet did not pass through
        }
        return body->members[static_cast<std::size_t>(childIndex)];
    }
    default:
        return nullptr;
    }
}

} // namespace engine::detail
