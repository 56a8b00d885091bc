/*
 * Sweeps a convex shape through a Bullet world and skips the exact test for whatever a swept
 * capsule shows to be too far away. Leaves come from a list gathered beforehand or from the
 * broadphase's ray test, and each passes through Sweeper, which sends compounds, height fields and
 * other shapes down separate paths. All of them share the callback's closest hit fraction: it
 * shrinks as hits arrive and tightens later checks, so the visiting order matters and follows
 * Bullet's. Pruning needs an unrotated upright capsule or a sphere; other shapes get Bullet's
 * exact test on every object that passes the filter.
 */
#include "engine/physics/PrunedSweep.h"

#include "engine/physics/SweptCapsule.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::detail {
namespace {

using ResultCallback = btCollisionWorld::ConvexResultCallback;

// Extra distance required before anything is rejected, so that borderline cases still reach the
// exact test.
constexpr btScalar kClearance = kPruneClearance;

// Hits of a compound's child, reported with the child's index as Bullet's own compound sweep does.
struct ChildResult : ResultCallback {
    ChildResult(int childIndex, ResultCallback& outer) : index(childIndex), user(outer) {
        // Bullet's narrow phase reads the limit from the callback it is given, which is this one,
        // so it has to start at the closest hit already known.
        m_closestHitFraction = user.m_closestHitFraction;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return user.needsCollision(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = index;
        // Shape info that is already filled in, such as a triangle within the child, is kept. The
        // local `info` lives only during this call, so the outer callback must read it before
        // returning.
        if (result.m_localShapeInfo == nullptr) {
            result.m_localShapeInfo = &info;
        }
        btScalar answer = user.addSingleResult(result, normalInWorldSpace);
        // Copied back so that the rest of this child's sweep is limited by the hit just accepted.
        m_closestHitFraction = user.m_closestHitFraction;
        return answer;
    }

    int index;
    ResultCallback& user;
};

// Hits of a height field's triangles, reported as Bullet's concave-shape sweep reports them.
struct TriangleResult : btTriangleConvexcastCallback {
    TriangleResult(const btConvexShape* cast, const btTransform& from, const btTransform& to,
                   ResultCallback& outer, const btCollisionObject* object, const btTransform& toWorld,
                   btScalar margin, const SweptCapsule& swept)
        : btTriangleConvexcastCallback(cast, from, to, toWorld, margin), user(outer), hitObject(object),
          capsule(swept) {}

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        // A triangle's hit counts when it comes before both the fraction reached when the terrain's turn
        // came and the closest hit so far.
        btScalar until = std::min(m_hitFraction, user.m_closestHitFraction);
        // The capsule is described in world space, so the corners are brought there first. The
        // triangle's collision margin widens the distance, because the exact test hits that far
        // from the face.
        if (capsule.FarFromTriangle(m_triangleToWorld(triangle[0]), m_triangleToWorld(triangle[1]),
                                    m_triangleToWorld(triangle[2]), m_triangleCollisionMargin + kClearance,
                                    until)) {
            return;
        }
        // The base class runs the exact cast and calls reportHit when it finds a nearer time of
        // impact than m_hitFraction.
        btTriangleConvexcastCallback::processTriangle(triangle, partId, triangleIndex);
    }

    btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                       int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = partId;
        info.m_triangleIndex = triangleIndex;
        // Written as a negation so that a NaN fraction is dropped too. A fraction equal to the
        // closest so far is still passed on, and the user's callback decides.
        if (!(fraction <= user.m_closestHitFraction)) {
            return fraction;
        }
        // The normal is already in world space, which the `true` below tells the callback.
        btCollisionWorld::LocalConvexResult result(hitObject, &info, normal, point, fraction);
        return user.addSingleResult(result, true);
    }

    ResultCallback& user;
    const btCollisionObject* hitObject;
    const SweptCapsule& capsule;
};

// The compound's children whose bounds meet the sweep's, in the order of the compound's own tree.
struct ChildVisitor : btDbvt::ICollide {
    // The compound's tree stores the child's index in each leaf.
    void Process(const btDbvtNode* leaf) override { Child(leaf->dataAsInt); }

    void Child(int index) {
        const btCollisionShape* childShape = compound->getChildShape(index);
        // A convex child's hit counts only when it comes strictly before the closest so far: once a hit at
        // the very start is found, no other convex child can count.
        if (user->m_closestHitFraction == btScalar(0) && childShape->isConvex()) {
            return;
        }
        btTransform childPose = compound->getChildTransform(index);
        btTransform childWorld = parent->getWorldTransform() * childPose;
        // A child's hit counts only when it comes before the closest one so far.
        if (BoxFarFrom(*capsule, childShape, childWorld, kClearance, user->m_closestHitFraction)) {
            return;
        }
        // The wrapper carries the child's index and its parent, so hits can be traced to this
        // child and to the object that owns the compound.
        ChildResult result(index, *user);
        btCollisionObjectWrapper wrapper(parent, childShape, parent->getCollisionObject(), childWorld, -1,
                                         index);
        btCollisionWorld::objectQuerySingleInternal(cast, *from, *to, &wrapper, result, 0);
    }

    // All of these must be set before the first visit; Child uses them without checking for null.
    const btCompoundShape* compound = nullptr;
    const btCollisionObjectWrapper* parent = nullptr;
    const btConvexShape* cast = nullptr;
    const btTransform* from = nullptr;
    const btTransform* to = nullptr;
    const SweptCapsule* capsule = nullptr;
    ResultCallback* user = nullptr;
};

class Sweeper : public btBroadphaseRayCallback {
public:
    // The poses are copied, but the shape and the callback are held by reference and must outlive
    // the sweeper.
    Sweeper(const btConvexShape& shape, const btTransform& from, const btTransform& to,
            ResultCallback& callback)
        : cast_(shape), from_(from), to_(to), callback_(callback) {
        // The ray set-up of Bullet's own sweep, which decides the order the broadphase walks in.
        btVector3 motion = to.getOrigin() - from.getOrigin();
        // The limit along the ray is the length of the motion: moving by (0, 0, 3) gives direction
        // (0, 0, 1) and limit 3.
        btVector3 direction = motion.normalized();
        SetUpBroadphaseRay(*this, direction, direction.dot(motion));
        // Stays empty for a turned or unsupported shape, and then Query prunes nothing.
        capsule_ = CapsuleSwept(shape, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // PrunedSweep's loop over gathered leaves ignores the return value, so this check has to
        // turn away each later leaf by itself.
        if (callback_.m_closestHitFraction == btScalar(0.f)) {
            return false; // nothing can come nearer than the start
        }
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The callback's filter comes before any geometry, so ignored objects cost no sweep and
        // cannot shorten it.
        if (callback_.needsCollision(object->getBroadphaseHandle())) {
            Query(object);
        }
        return true;
    }

    // The same bounds that Bullet's sweep passes to the broadphase.
    void Bounds(btVector3& lo, btVector3& hi) const {
        // The box covers the shape and its turning about its own origin. The linear motion is left
        // out on purpose, with zero passed in its place, because the ray walk adds the travel
        // itself.
        btVector3 linear;
        btVector3 angular;
        btTransformUtil::calculateVelocity(from_, to_, 1.0f, linear, angular);
        btTransform rotation;
        rotation.setIdentity();
        rotation.setRotation(from_.getRotation());
        cast_.calculateTemporalAabb(rotation, btVector3(0, 0, 0), angular, 1.0f, lo, hi);
    }

private:
    void Query(btCollisionObject* object) {
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (capsule_ && !shape->isCompound()) {
            // Nothing outside its bounds can be hit, nor anything reached after the closest hit so far.
            // (A compound's bounds may lag its children's moves within a step; its children are checked
            // one by one instead.)
            btVector3 lo;
            btVector3 hi;
            shape->getAabb(pose, lo, hi);
            btScalar until = callback_.m_closestHitFraction;
            // The bounds test works for any shape; the second one is tighter but answers only for
            // capsules and spheres. With `until` at 0.4, only the first 40 percent of the path has
            // to be clear.
            if (capsule_->FarFromBounds(lo, hi, kClearance, until) ||
                RoundFarFrom(*capsule_, shape, pose, kClearance, until)) {
                return;
            }
        }
        // Both special paths dereference the capsule, so they are taken only when there is one.
        // Without it even compounds and height fields go to Bullet's general sweep.
        if (capsule_ && shape->isCompound()) {
            QueryCompound(object, static_cast<const btCompoundShape*>(shape), pose);
        } else if (capsule_ && shape->getShapeType() == TERRAIN_SHAPE_PROXYTYPE) {
            QueryTerrain(object, static_cast<const btConcaveShape*>(shape), pose);
        } else {
            btCollisionWorld::objectQuerySingle(&cast_, from_, to_, object, shape, pose, callback_, 0);
        }
    }

    void QueryCompound(btCollisionObject* object, const btCompoundShape* compound, const btTransform& pose) {
        // The outermost wrapper has no parent and index -1; the children's wrappers hang from it.
        btCollisionObjectWrapper parent(nullptr, compound, object, pose, -1, -1);
        btVector3 lo;
        btVector3 hi;
        btVector3 toLo;
        btVector3 toHi;
        // The tree is in the compound's space, so the cast shape is boxed there at both ends.
        // Joining the two boxes covers the whole path because a sweep with a capsule does not
        // rotate on the way.
        cast_.getAabb(pose.inverse() * from_, lo, hi);
        cast_.getAabb(pose.inverse() * to_, toLo, toHi);
        lo.setMin(toLo);
        hi.setMax(toHi);
        ChildVisitor visitor;
        visitor.compound = compound;
        visitor.parent = &parent;
        visitor.cast = &cast_;
        visitor.from = &from_;
        visitor.to = &to_;
        visitor.capsule = &*capsule_;
        visitor.user = &callback_;
        // A compound may be built without a tree. Then every child is visited in index order, with
        // the same checks in Child.
        if (const btDbvt* tree = compound->getDynamicAabbTree()) {
            const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(lo, hi);
            tree->collideTV(tree->m_root, bounds, visitor);
        } else {
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                visitor.Child(i);
            }
        }
    }

    void QueryTerrain(const btCollisionObject* object, const btConcaveShape* terrain,
                      const btTransform& pose) {
        // The triangles Bullet's concave sweep visits: those under the sweep's box in the shape's space.
        btTransform toLocal = pose.inverse();
        btVector3 fromLocal = toLocal * from_.getOrigin();
        btVector3 toLocalEnd = toLocal * to_.getOrigin();
        btTransform rotation(toLocal.getBasis() * to_.getBasis());
        // The triangles arrive in the terrain's space, while the cast runs in world space; `pose`
        // links the two.
        TriangleResult triangles(&cast_, from_, to_, callback_, object, pose, terrain->getMargin(),
                                 *capsule_);
        // Starts from the closest hit of earlier objects, so triangles beyond it are not reported.
        triangles.m_hitFraction = callback_.m_closestHitFraction;
        triangles.m_allowedPenetration = 0;
        btVector3 boxLo;
        btVector3 boxHi;
        cast_.getAabb(rotation, boxLo, boxHi);
        // The path's box is widened by the shape's own box: going from x = 0 to 3 with a shape
        // reaching 0.5 each way covers -0.5 to 3.5.
        btVector3 lo = fromLocal;
        lo.setMin(toLocalEnd);
        btVector3 hi = fromLocal;
        hi.setMax(toLocalEnd);
        lo += boxLo;
        hi += boxHi;
        terrain->processAllTriangles(&triangles, lo, hi);
    }

    const btConvexShape& cast_;
    btTransform from_;
    btTransform to_;
    ResultCallback& callback_;
    std::optional<SweptCapsule> capsule_;
};

// Leaves of the broadphase trees meeting a box, depth first as Bullet walks them.
struct LeafGather : btDbvt::ICollide {
    explicit LeafGather(std::vector<const btDbvtNode*>& out) : leaves(out) {}
    void Process(const btDbvtNode* leaf) override { leaves.push_back(leaf); }
    std::vector<const btDbvtNode*>& leaves;
};

// How much further than the sweeps' own bounds leaves are gathered, for the rounding of the ray tests.
constexpr btScalar kGatherSlack = btScalar(0.05);

} // namespace

// Bullet keeps the half extents without the margin, so 0.46 stored with a margin of 0.04 gives the
// full 0.5. Taking absolute values keeps a negative stored extent from shrinking the result.
btVector3 BoxHalfExtentsWithMargin(const btBoxShape& box) {
    btScalar margin = box.getMargin();
    return box.getHalfExtentsWithoutMargin().absolute() + btVector3(margin, margin, margin);
}

// Prepares the values the ray-box test needs. An axis without motion gets a huge inverse instead
// of a division by zero, and the sign tells which of a box's two faces is met first. Direction (0,
// -1, 0) gives y an inverse of -1 and sign 1, while x and z get the large value and sign 0.
void SetUpBroadphaseRay(btBroadphaseRayCallback& ray, const btVector3& direction, btScalar lambdaMax) {
    for (int i = 0; i < 3; ++i) {
        ray.m_rayDirectionInverse[i] =
            direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
        ray.m_signs[i] = ray.m_rayDirectionInverse[i] < btScalar(0.0) ? 1u : 0u;
    }
    ray.m_lambda_max = lambdaMax;
}

std::optional<SweptCapsule> CapsuleSwept(const btConvexShape& shape, const btTransform& from,
                                         const btTransform& to) {
    // An exact comparison: even a tiny rotation gives no capsule, which costs pruning but does not
    // change what can be hit.
    bool upright =
        from.getBasis() == btMatrix3x3::getIdentity() && to.getBasis() == btMatrix3x3::getIdentity();
    if (!upright) {
        return std::nullopt;
    }
    // Up axis 1 is y; capsules lying along x or z are left out.
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
        static_cast<const btCapsuleShape&>(shape).getUpAxis() == 1) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        return SweptCapsule(from.getOrigin(), to.getOrigin(), capsule.getHalfHeight(), capsule.getRadius());
    }
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const auto& sphere = static_cast<const btSphereShape&>(shape);
        // A sphere is a capsule whose segment has no length.
        return SweptCapsule(from.getOrigin(), to.getOrigin(), btScalar(0), sphere.getRadius());
    }
    return std::nullopt;
}

// True means proven out of reach up to `until`; false only means not proven. Shapes other than
// boxes therefore return false and go on to the exact test.
bool BoxFarFrom(const SweptCapsule& capsule, const btCollisionShape* shape, const btTransform& pose,
                btScalar clearance, btScalar until) {
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        return false;
    }
    return capsule.FarFromBox(pose, BoxHalfExtentsWithMargin(*static_cast<const btBoxShape*>(shape)),
                              clearance, until);
}

bool RoundFarFrom(const SweptCapsule& capsule, const btCollisionShape* shape, const btTransform& pose,
                  btScalar clearance, btScalar until) {
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* round = static_cast<const btCapsuleShape*>(shape);
        // The segment runs between the cap centres, so a half height of 0.5 on axis 1 goes from
        // (0, -0.5, 0) to (0, 0.5, 0) before the pose moves it into the world.
        btVector3 half(0, 0, 0);
        half[round->getUpAxis()] = round->getHalfHeight();
        return capsule.FarFromSegment(pose(-half), pose(half), round->getRadius() + clearance, until);
    }
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const auto* round = static_cast<const btSphereShape*>(shape);
        // Both ends coincide, which reduces the segment to the sphere's centre.
        return capsule.FarFromSegment(pose.getOrigin(), pose.getOrigin(), round->getRadius() + clearance,
                                      until);
    }
    return false;
}

// Collects once the leaves that several short sweeps around `center` may meet. The list holds
// pointers into the broadphase's trees, so it must be gathered again after objects are added,
// removed or moved.
void GatherSweepCandidates(const btCollisionWorld& world, const btConvexShape& shape, const btVector3& center,
                           btScalar reach, SweepCandidates& out) {
    out.leaves.clear();
    // Stays false on the early return below, so that PrunedSweep falls back to the full walk.
    out.valid = false;
    auto* broadphase =
        dynamic_cast<const btDbvtBroadphase*>(const_cast<btCollisionWorld&>(world).getBroadphase());
    // The negated comparison also refuses a NaN reach, along with a negative one.
    if (broadphase == nullptr || !(reach >= 0) || !std::isfinite(reach)) {
        return;
    }
    btVector3 shapeLo;
    btVector3 shapeHi;
    shape.getAabb(btTransform::getIdentity(), shapeLo, shapeHi);
    btVector3 around(reach, reach, reach);
    // These bounds are what later sweeps are checked against, without the slack. A sphere of
    // radius 0.5 with reach 2 around the origin gives -2.5 to 2.5, while leaves are gathered out
    // to 2.55.
    out.lo = center - around + shapeLo;
    out.hi = center + around + shapeHi;
    btVector3 slack(kGatherSlack, kGatherSlack, kGatherSlack);
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(out.lo - slack, out.hi + slack);
    LeafGather gather(out.leaves);
    // The same two trees, in the same order, as the broadphase's ray test.
    for (const btDbvt& tree : broadphase->m_sets) {
        tree.collideTV(tree.m_root, bounds, gather);
    }
    out.valid = true;
}

void PrunedSweep(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                 const btTransform& to, ResultCallback& callback, const SweepCandidates* candidates) {
    Sweeper sweeper(shape, from, to, callback);
    btVector3 lo;
    btVector3 hi;
    sweeper.Bounds(lo, hi);
    if (candidates != nullptr && candidates->valid) {
        // The box the whole sweep can touch: both end positions joined, then widened by the
        // shape's bounds.
        btVector3 reachLo = from.getOrigin();
        reachLo.setMin(to.getOrigin());
        btVector3 reachHi = from.getOrigin();
        reachHi.setMax(to.getOrigin());
        reachLo += lo;
        reachHi += hi;
        bool inside = true;
        // The list is complete only within its own box, so the sweep must fit on every axis. A
        // larger shape or longer move than planned for fails here and takes the full walk.
        for (int i = 0; i < 3; ++i) {
            inside = inside && reachLo[i] >= candidates->lo[i] && reachHi[i] <= candidates->hi[i];
        }
        if (inside) {
            // Each leaf goes through the ray test the broadphase's own walk makes at its leaves.
            for (const btDbvtNode* leaf : candidates->leaves) {
                // Growing the leaf's box by the shape's bounds lets a plain ray from the shape's
                // origin stand for the sweep. A leaf from 4 to 5 and a shape reaching 0.5 each way
                // give 3.5 to 5.5.
                btVector3 box[2] = {leaf->volume.Mins() - hi, leaf->volume.Maxs() - lo};
                btScalar tmin = 1;
                if (btRayAabb2(from.getOrigin(), sweeper.m_rayDirectionInverse, sweeper.m_signs, box, tmin, 0,
                               sweeper.m_lambda_max)) {
                    sweeper.process(static_cast<const btBroadphaseProxy*>(leaf->data));
                }
            }
            // Falling through would put the same objects through the callback a second time.
            return;
        }
    }
    // The full walk through the broadphase, used when there is no usable list or the sweep leaves
    // its box.
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from.getOrigin(), to.getOrigin(), sweeper,
                                                                  lo, hi);
}

} // namespace engine::detail
