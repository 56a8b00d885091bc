/*
 * Answers ray, sphere-cast, overlap, sweep and penetration queries against a Bullet world.
 * Bullet's objects are mapped back to collider entries, put through QueryFilter::Accepts and
 * collected by a gather object: rays are tested by the colliders' own IntersectRay, sweeps and
 * contacts by Bullet. Equal ray hits and lists of touched colliders are ordered by creation index,
 * so they do not hang on the order of visiting. A gather refers to its filter, which must outlive
 * it. Contact tests that skip distant shapes set a library-wide callback and a shared pointer for
 * their duration, so two of them must not run at once.
 */
#include "engine/physics/WorldQueries.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BodyEntry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PrunedSweep.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace engine::detail {
namespace {

// Caps the length of casts. An infinite length times a zero direction component would be NaN and
// spoil the end point.
constexpr float kHugeDistance = 1.0e7f;

int LayerOf(const ColliderEntry& entry) {
    return entry.collider->gameObject()->layer();
}

// Visits the entries a Bullet object stands for.
template <class F>
void ForEachEntry(const btCollisionObject* object, F&& visit) {
    // The user index says what the user pointer points at, so the two must be set together; a
    // mismatch would make these casts read the wrong type.
    switch (object->getUserIndex()) {
    case KindCollider:
        visit(*static_cast<ColliderEntry*>(object->getUserPointer()));
        break;
    case KindBody:
        for (ColliderEntry* member : static_cast<BodyEntry*>(object->getUserPointer())->members) {
            visit(*member);
        }
        break;
    default:
        break;
    }
}

bool AnyAccepted(const btCollisionObject* object, const QueryFilter& filter) {
    // One accepted member is enough to let a whole body through. Which member was really hit is
    // settled later, so results have to be filtered again per entry.
    bool any = false;
    ForEachEntry(object, [&](const ColliderEntry& e) { any = any || filter.Accepts(e); });
    return any;
}

// The entry behind one side of a contact: for a rigid body's compound, the child the contact came from.
ColliderEntry* EntryOfWrapper(const btCollisionObjectWrapper* wrapper) {
    const btCollisionObject* object = wrapper->getCollisionObject();
    const btCollisionObjectWrapper* leaf = wrapper;
    // Stops one step below the object's own wrapper, where m_index is the child's index in the
    // body's compound. From a triangle of a mesh that is child 3, the climb passes the triangle's
    // wrapper and gives 3, not the triangle's index.
    while (leaf->m_parent != nullptr && leaf->m_parent->m_parent != nullptr) {
        leaf = leaf->m_parent;
    }
    return EntryOf(object, leaf->m_parent != nullptr ? leaf->m_index : -1);
}

// Collects ray hits from the entries offered to it. With `all` it keeps each hit up to
// maxDistance; otherwise it keeps one, and `best` shrinks as nearer hits turn up, which shortens
// the tests that follow. The direction must be of unit length for distances to be in world units.
struct RayGather : btBroadphaseRayCallback {
    RayGather(const Vector3& o, const Vector3& d, float length, const QueryFilter& f, bool every)
        : origin(o), direction(d), maxDistance(length), filter(f), all(every), best(length) {
        SetUpBroadphaseRay(*this, ToBullet(d), length);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Strictly beyond: a box that starts exactly at `best` is still tested, since it may hold
        // an equal hit by an older collider.
        if (!all && found && EntryDistance(proxy->m_aabbMin, proxy->m_aabbMax) > best) {
            return true; // its bounds start beyond the nearest hit so far
        }
        ForEachEntry(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                     [this](ColliderEntry& e) { Test(e); });
        return true;
    }

    // Where the ray enters the box (0 when it starts inside).
    float EntryDistance(const btVector3& lo, const btVector3& hi) const {
        // The ray crosses into each axis's slab at the lesser of two distances, and the latest of
        // these counts. From x = 0 along +x, a box from 2 to 4 is entered at 2. A miss is not
        // detected; the value is only a lower bound for a hit.
        float enter = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float inv = m_rayDirectionInverse[i];
            float t0 = (lo[i] - origin[i]) * inv;
            float t1 = (hi[i] - origin[i]) * inv;
            enter = std::max(enter, std::min(t0, t1));
        }
        return enter;
    }

    void Test(ColliderEntry& e) {
        if (!filter.Accepts(e)) {
            return;
        }
        float limit = all ? maxDistance : best;
        float distance = 0.0f;
        Vector3 normal;
        if (!e.collider->IntersectRay(WorldPoseOf(e), origin, direction, limit, distance, normal)) {
            return;
        }
        RaycastHit hit{origin + direction * distance, normal, distance, e.collider};
        if (all) {
            hits.push_back(hit);
        } else if (!found || distance < best ||
                   (distance == best && e.collider->creationIndex() < bestHit.collider->creationIndex())) {
            // Reached by the first hit, a nearer one, or an equally near one on a collider created
            // earlier. The check of `found` matters because `best` starts at the full length: a
            // hit at exactly that length must still be taken, with no bestHit to compare against.
            best = distance;
            bestHit = hit;
            found = true;
        }
    }

    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    const QueryFilter& filter;
    bool all;
    float best;
    bool found = false;
    RaycastHit bestHit;
    std::vector<RaycastHit> hits;
};

// Where the ray enters `volume` within [0, maxDistance]; false when it misses it.
bool EnterVolume(const float origin[3], const float inverse[3], float maxDistance, const btDbvtVolume& volume,
                 float& enter) {
    // Narrows the ray's range to its overlap with the slab of each axis. For a box from 2 to 4
    // straight ahead, [0, 10] becomes [2, 4] and the ray enters at 2; with a maxDistance of 1, lo
    // is 2 and hi is 1, a miss.
    float lo = 0.0f;
    float hi = maxDistance;
    const btVector3& mins = volume.Mins();
    const btVector3& maxs = volume.Maxs();
    for (int i = 0; i < 3; ++i) {
        float t0 = (mins[i] - origin[i]) * inverse[i];
        float t1 = (maxs[i] - origin[i]) * inverse[i];
        lo = std::max(lo, std::min(t0, t1));
        hi = std::min(hi, std::max(t0, t1));
    }
    enter = lo;
    return lo <= hi;
}

// Walks a broadphase tree nearest box first, skipping boxes that start beyond the nearest hit so far.
void NearestFirst(const btDbvtNode* root, RayGather& ray) {
    struct Item {
        const btDbvtNode* node;
        float enter;
    };
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float inverse[3] = {ray.m_rayDirectionInverse.x(), ray.m_rayDirectionInverse.y(),
                              ray.m_rayDirectionInverse.z()};
    auto enters = [&](const btDbvtNode* node, float& t) {
        return EnterVolume(origin, inverse, ray.maxDistance, node->volume, t);
    };
    float enter = 0.0f;
    if (root == nullptr || !enters(root, enter)) {
        return;
    }
    std::vector<Item> stack;
    stack.reserve(64);
    stack.push_back({root, enter});
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        // A nearer hit may have been found since this box was pushed, so the comparison has to be
        // made when it is popped. Equal distances go on, for the tie by creation index.
        if (ray.found && item.enter > ray.best) {
            continue;
        }
        const btDbvtNode* node = item.node;
        if (node->isleaf()) {
            ray.process(static_cast<const btBroadphaseProxy*>(node->data));
            continue;
        }
        float e0 = 0.0f;
        float e1 = 0.0f;
        bool h0 = enters(node->childs[0], e0);
        bool h1 = enters(node->childs[1], e1);
        if (h0 && h1) {
            // The nearer child goes on top so that it is opened first.
            if (e0 <= e1) {
                stack.push_back({node->childs[1], e1});
                stack.push_back({node->childs[0], e0});
            } else {
                stack.push_back({node->childs[0], e0});
                stack.push_back({node->childs[1], e1});
            }
        } else if (h0) {
            stack.push_back({node->childs[0], e0});
        } else if (h1) {
            stack.push_back({node->childs[1], e1});
        }
    }
}

// The radius of a ball about a box's, capsule's or sphere's centre that holds all of it.
bool BoundingRadius(const btCollisionShape* shape, btScalar& radius) {
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        radius = BoxHalfExtentsWithMargin(*static_cast<const btBoxShape*>(shape)).length();
        return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        // Bullet's half height covers only the straight part, so the cap is added: half height 0.5
        // and radius 0.3 give 0.8.
        radius = capsule->getHalfHeight() + capsule->getRadius();
        return true;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        radius = static_cast<const btSphereShape*>(shape)->getRadius();
        return true;
    default:
        // Without a bound the caller cannot rule the shape out and has to keep it; `radius` is
        // left as it was.
        return false;
    }
}

// Closest hit of a convex sweep, with the engine's filtering.
struct SweepGather : btCollisionWorld::ConvexResultCallback {
    SweepGather(const QueryFilter& f, const Vector3& dir, float len, bool opposing)
        : filter(f), direction(dir), length(len), requireOpposing(opposing) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return AnyAccepted(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        int child = -1;
        // Bullet reports a compound's child with shape part -1 and the child's index in
        // m_triangleIndex. For other parts that field is a real triangle index and must not be
        // taken for a child.
        if (r.m_localShapeInfo != nullptr && r.m_localShapeInfo->m_shapePart == -1) {
            child = r.m_localShapeInfo->m_triangleIndex;
        }
        ColliderEntry* e = EntryOf(r.m_hitCollisionObject, child);
        if (e == nullptr || !filter.Accepts(*e)) {
            // Returning the fraction unchanged keeps the sweep open, so a collider behind the
            // refused one can still be found.
            return m_closestHitFraction;
        }
        Vector3 normal = FromBullet(r.m_hitNormalLocal).normalized();
        // Falling straight onto a floor gives -1 and counts; walking level over it gives 0 and
        // does not, so the ground underfoot does not block the motion.
        if (requireOpposing && Vector3::Dot(normal, direction) > -1e-4f) {
            return m_closestHitFraction; // sliding along or moving away from this surface
        }
        if (reject && reject(*e, r.m_hitFraction * length)) {
            return m_closestHitFraction;
        }
        // Bullet compares further candidates with this fraction, so lowering it is what makes the
        // last accepted hit the closest.
        m_closestHitFraction = r.m_hitFraction;
        result.entry = e;
        result.distance = r.m_hitFraction * length;
        result.point = FromBullet(r.m_hitPointLocal);
        result.normal = normal;
        return r.m_hitFraction;
    }

    const QueryFilter& filter;
    Vector3 direction;
    float length;
    bool requireOpposing;
    // Optional last say on a hit, given its entry and distance; true drops it. It runs after the
    // filter and the normal check.
    std::function<bool(const ColliderEntry&, float)> reject;
    SweepResult result;
};

// Every collider a probe object touches, one deepest point each.
struct ContactGather : btCollisionWorld::ContactResultCallback {
    ContactGather(const btCollisionObject* p, const QueryFilter& f) : probe(p), filter(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return AnyAccepted(object, filter) && !(resting && Apart(*object));
    }

    // Whether `object` is made only of boxes, capsules and spheres whose bounding balls all stay clear of
    // the probe: Bullet may still report points with them, but none that overlap. (A quick test, given up
    // at the first child near enough to matter.)
    bool Apart(const btCollisionObject& object) const {
        const btCollisionShape* shape = object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (!shape->isCompound()) {
            return RoundFarFrom(*resting, shape, pose, kPruneClearance);
        }
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            btScalar bound = 0;
            // A child of any other type has no bounding ball here, so its object is kept and
            // tested in full.
            if (!BoundingRadius(compound->getChildShape(i), bound) ||
                !resting->FarFromBall(pose * compound->getChildTransform(i).getOrigin(), bound,
                                      kPruneClearance)) {
                return false;
            }
        }
        return true;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        ColliderEntry* e = EntryOfWrapper(other);
        if (e == nullptr || !filter.Accepts(*e)) {
            return 0;
        }
        // Bullet's normal points from the second object towards the first.
        Vector3 normal = FromBullet(cp.m_normalWorldOnB) * (probeFirst ? 1.0f : -1.0f);
        // Bullet's distance is negative for an overlap: -0.02 becomes a depth of 0.02, while a gap
        // becomes a negative depth.
        float depth = -cp.getDistance();
        // The first point of an entry is stored as it comes; later ones replace it only when
        // deeper, normal and depth together.
        auto [it, inserted] = found.try_emplace(e, Penetration{e, normal, depth});
        if (!inserted && depth > it->second.depth) {
            it->second = Penetration{e, normal, depth};
        }
        return 0;
    }

    const btCollisionObject* probe;
    const QueryFilter& filter;
    std::map<ColliderEntry*, Penetration> found;
    std::optional<SweptCapsule> resting; // the probe, when what stays clear of it is skipped
};

// The gather whose probe is being tested, while it leaves out what stays clear of the probe.
const ContactGather* gatherSkippingApart = nullptr;

// Bullet asks this before testing a probe against each child of a body's compound: a box, capsule or
// sphere child that stays clear of the probe is left out (it could only report points that do not
// overlap), whatever its siblings do.
bool ChildNearProbe(const btCollisionShape* probeShape, const btCollisionShape* child) {
    const ContactGather* gather = gatherSkippingApart;
    // While the hook is set it is asked about other compound tests too; those pairs are let
    // through untouched.
    if (gather == nullptr || !gather->resting || probeShape != gather->probe->getCollisionShape()) {
        return true;
    }
    const auto* e = static_cast<const ColliderEntry*>(child->getUserPointer());
    // The child's pose is looked up by index below, so the index must still name this very shape.
    // If it does not, the child is tested rather than judged by another child's place.
    if (e == nullptr || e->body == nullptr || e->childIndex < 0 ||
        e->childIndex >= e->body->compound->getNumChildShapes() ||
        e->body->compound->getChildShape(e->childIndex) != child) {
        return true;
    }
    btTransform pose =
        e->body->body->getWorldTransform() * e->body->compound->getChildTransform(e->childIndex);
    // Either test is enough to leave the child out; it counts as near only when neither can rule
    // it out.
    return !BoxFarFrom(*gather->resting, child, pose, kPruneClearance) &&
           !RoundFarFrom(*gather->resting, child, pose, kPruneClearance);
}

// Bullet's hook for compound children is one for the whole library: it is set for one contact test and
// put back as it was afterwards.
class ChildFilterScope {
public:
    // The old values are read in the initialisers, before the body overwrites them, so nested
    // scopes unwind in the right order. The gather is kept by address and must outlive the scope.
    explicit ChildFilterScope(const ContactGather& gather)
        : previousCallback_(gCompoundChildShapePairCallback), previousGather_(gatherSkippingApart) {
        gCompoundChildShapePairCallback = &ChildNearProbe;
        gatherSkippingApart = &gather;
    }
    ~ChildFilterScope() {
        gCompoundChildShapePairCallback = previousCallback_;
        gatherSkippingApart = previousGather_;
    }
    // A copy would put the hook back a second time, possibly in the middle of another test.
    ChildFilterScope(const ChildFilterScope&) = delete;
    ChildFilterScope& operator=(const ChildFilterScope&) = delete;

private:
    btShapePairCallback previousCallback_;
    const ContactGather* previousGather_;
};

// `skipApart` leaves out objects, and children of bodies, that stay clear of the probe (their points never
// overlap).
std::vector<Penetration> Touching(btCollisionWorld& world, btConvexShape& shape, const Vector3& at,
                                  const QueryFilter& filter, bool skipApart = false) {
    // A temporary object that is never added to the world; it only borrows the shape for the
    // length of the test.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(at)));
    ContactGather gather(&probe, filter);
    std::optional<ChildFilterScope> childFilter;
    if (skipApart) {
        // A sweep from a pose to itself describes the shape at rest. When CapsuleSwept yields
        // nothing, `resting` stays empty and no object is skipped.
        gather.resting = CapsuleSwept(shape, probe.getWorldTransform(), probe.getWorldTransform());
        if (gather.resting) {
            childFilter.emplace(gather);
        }
    }
    world.contactTest(&probe, gather);
    // Puts the hook back as soon as the test is over. Should the test throw, the destructor does
    // it, and before `gather` goes, since childFilter is declared after it.
    childFilter.reset();
    std::vector<Penetration> out;
    out.reserve(gather.found.size());
    for (auto& [entry, p] : gather.found) {
        out.push_back(p);
    }
    // The map is ordered by address, which can differ from run to run; the creation index gives a
    // repeatable order.
    std::sort(out.begin(), out.end(), [](const Penetration& a, const Penetration& b) {
        return a.entry->collider->creationIndex() < b.entry->collider->creationIndex();
    });
    return out;
}

} // namespace

bool QueryFilter::Accepts(const ColliderEntry& entry) const {
    if (entry.trigger && !hitTriggers) {
        return false;
    }
    int layer = LayerOf(entry);
    // Bit n of the mask stands for layer n: a mask of 5 lets layers 0 and 2 through and refuses
    // layer 1. The shift needs a layer from 0 to 31.
    if (((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0) {
        return false;
    }
    // The matrix has a say only when the query has a layer of its own; a negative collisionLayer
    // leaves it out.
    if (matrix != nullptr && collisionLayer >= 0 && !matrix->Collides(collisionLayer, layer)) {
        return false;
    }
    if (ignoreRoot != nullptr && entry.collider->transform()->IsChildOf(ignoreRoot)) {
        return false;
    }
    // entry.controller has to be tested first, as it vouches for the cast to CharacterController.
    if (skipPassiveControllers && entry.controller &&
        !static_cast<const CharacterController*>(entry.collider)->detectCollisions()) {
        return false;
    }
    return true;
}

// Limits a cast to the farthest corner of the broadphase's bounds, plus 1 to spare, since there is
// nothing to hit past them. From the origin, bounds of -10 to 10 on each axis give sqrt(300) + 1,
// about 18.3.
float WorldQueries::Reach(const Vector3& origin, float maxDistance) const {
    btVector3 lo;
    btVector3 hi;
    world_.getBroadphase()->getBroadphaseAabb(lo, hi);
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float far = std::max(std::fabs(lo[i] - origin[i]), std::fabs(hi[i] - origin[i]));
        reach += far * far;
    }
    reach = std::sqrt(reach) + 1.0f;
    // Very large bounds overflow when squared; the fixed cap then takes over.
    if (!std::isfinite(reach)) {
        reach = kHugeDistance;
    }
    return std::min({maxDistance, reach, kHugeDistance});
}

bool WorldQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           const QueryFilter& filter, RaycastHit* hit) const {
    Vector3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused as well, as in the queries
    // below.
    if (dir == Vector3::zero || !(maxDistance >= 0.0f)) {
        return false;
    }
    float length = std::min(maxDistance, kHugeDistance);
    RayGather gather(origin, dir, length, filter, false);
    // This broadphase keeps two trees, for proxies that moved lately and for settled ones. The
    // same gather walks both, so a hit in the first already prunes the second. Other broadphases
    // offer candidates in their own order, which costs more tests but gives the same hit.
    if (auto* trees = dynamic_cast<btDbvtBroadphase*>(world_.getBroadphase())) {
        NearestFirst(trees->m_sets[0].m_root, gather);
        NearestFirst(trees->m_sets[1].m_root, gather);
    } else {
        world_.getBroadphase()->rayTest(ToBullet(origin), ToBullet(origin + dir * length), gather);
    }
    if (gather.found && hit != nullptr) {
        *hit = gather.bestHit;
    }
    return gather.found;
}

std::vector<RaycastHit> WorldQueries::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, const QueryFilter& filter) const {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero || !(maxDistance >= 0.0f)) {
        return {};
    }
    float length = std::min(maxDistance, kHugeDistance);
    RayGather gather(origin, dir, length, filter, true);
    // Each hit is wanted, so there is nothing to prune by distance and the broadphase's own walk
    // will do.
    world_.getBroadphase()->rayTest(ToBullet(origin), ToBullet(origin + dir * length), gather);
    std::sort(gather.hits.begin(), gather.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.collider->creationIndex() < b.collider->creationIndex();
    });
    // A member of a local is not moved by a plain return; without std::move the vector would be
    // copied.
    return std::move(gather.hits);
}

bool WorldQueries::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, const QueryFilter& filter, RaycastHit* hit) const {
    Vector3 dir = direction.normalized();
    if (dir == Vector3::zero || !(maxDistance >= 0.0f) || !(radius > 0.0f)) {
        return false;
    }
    // Hit distances are a fraction times this length, so cutting a very long cast down to the
    // world's extent keeps them finer. The second step keeps the added radius from exceeding what
    // the caller asked for.
    float length = Reach(origin, maxDistance) + radius;
    length = std::min(length, maxDistance);
    btSphereShape sphere(radius);
    SweepGather gather(filter, dir, length, false);
    // A sphere that starts out overlapping a collider does not report it.
    gather.reject = [&](const ColliderEntry& e, float distance) {
        // Only a hit at the very start can be an initial overlap, so the nearest point is worked
        // out for those alone. With radius 0.5, a surface 0.3 from the origin is dropped and one
        // at 0.5, just touching, is kept.
        if (distance > 1e-3f) {
            return false;
        }
        Vector3 nearest = e.collider->NearestPoint(WorldPoseOf(e), origin);
        return (nearest - origin).magnitude() < radius - 1e-4f;
    };
    btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    btTransform to(btQuaternion::getIdentity(), ToBullet(origin + dir * length));
    world_.convexSweepTest(&sphere, from, to, gather);
    if (gather.result.entry == nullptr) {
        return false;
    }
    if (hit != nullptr) {
        Vector3 normal = gather.result.normal;
        // Surfaces are not required to oppose this cast, so the normal may point along it; it is
        // turned to face the sphere.
        if (Vector3::Dot(normal, dir) > 0.0f) {
            normal = -normal;
        }
        *hit = RaycastHit{gather.result.point, normal, gather.result.distance, gather.result.entry->collider};
    }
    return true;
}

std::vector<Collider*> WorldQueries::OverlapSphere(const Vector3& center, float radius,
                                                   const QueryFilter& filter) const {
    if (!(radius >= 0.0f)) {
        return {};
    }
    // A radius of zero is allowed and asks about a point; the floor still gives Bullet a sphere to
    // test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    std::vector<Collider*> out;
    for (const Penetration& p : Touching(world_, sphere, center, filter)) {
        out.push_back(p.entry->collider);
    }
    return out;
}

bool WorldQueries::Sweep(const btConvexShape& shape, const Vector3& from, const Vector3& to,
                         const QueryFilter& filter, SweepResult& result,
                         const SweepCandidates* candidates) const {
    Vector3 motion = to - from;
    float length = motion.magnitude();
    // Such a short motion has no dependable direction to divide out. `result` is left untouched
    // here, as on a miss.
    if (length < 1e-7f) {
        return false;
    }
    Vector3 dir = motion / length;
    // Hits must oppose the motion here, so a shape that rests against a surface can slide along it
    // or leave it.
    SweepGather gather(filter, dir, length, true);
    btTransform a(btQuaternion::getIdentity(), ToBullet(from));
    btTransform b(btQuaternion::getIdentity(), ToBullet(to));
    // Both ways report into the same gather, so filtering and results are alike; `candidates` only
    // serves the pruned one.
    if (pruned_) {
        PrunedSweep(world_, shape, a, b, gather, candidates);
    } else {
        world_.convexSweepTest(&shape, a, b, gather);
    }
    if (gather.result.entry == nullptr) {
        return false;
    }
    result = gather.result;
    return true;
}

void WorldQueries::GatherCandidates(const btConvexShape& shape, const Vector3& center, float reach,
                                    SweepCandidates& out) const {
    // Cleared first, so that a set left from an earlier call is not taken for a current one when
    // pruning is off.
    out.valid = false;
    if (pruned_) {
        GatherSweepCandidates(world_, shape, ToBullet(center), reach, out);
    }
}

std::vector<Penetration> WorldQueries::Penetrations(const btConvexShape& shape, const Vector3& at,
                                                    const QueryFilter& filter) const {
    // Bullet's collision object takes a non-const shape, hence the cast. Distant objects are not
    // skipped here, so points without overlap may be among the results.
    return Touching(world_, const_cast<btConvexShape&>(shape), at, filter);
}

std::vector<Penetration> WorldQueries::Penetrating(const btConvexShape& shape, const Vector3& at,
                                                   const QueryFilter& filter, float minDepth) const {
    // Skipping needs a minDepth of zero or more: what is left out has no overlap and would be
    // erased below anyway. With a minDepth of -0.01, a gap of 0.005 has depth -0.005 and belongs
    // in the result, so nothing may be skipped.
    std::vector<Penetration> out =
        Touching(world_, const_cast<btConvexShape&>(shape), at, filter, pruned_ && minDepth >= 0.0f);
    // The negated comparison also drops a NaN depth; a depth equal to minDepth goes too.
    std::erase_if(out, [minDepth](const Penetration& p) { return !(p.depth > minDepth); });
    return out;
}

} // namespace engine::detail
