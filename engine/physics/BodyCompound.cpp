#include "engine/physics/BodyCompound.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine::detail {

void BodyCompound::RecalculateLocalAabbFromTree() {
    // Bullet keeps every node of the tree holding exactly the union of the leaves below it, so the root
    // holds the compound's bounds: nothing but the root is read (the leaves of children that did not move
    // are mostly out of the cache by now). Without a tree that holds every child, each child is asked.
    const btDbvt* tree = m_dynamicAabbTree;
    if (tree != nullptr && tree->m_root != nullptr && tree->m_leaves == m_children.size()) {
        m_localAabbMin = tree->m_root->volume.Mins();
        m_localAabbMax = tree->m_root->volume.Maxs();
        return;
    }
    recalculateLocalAabb();
}

} // namespace engine::detail
