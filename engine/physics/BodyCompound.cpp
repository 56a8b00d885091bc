#include "engine/physics/BodyCompound.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine::detail {

void BodyCompound::RecalculateLocalAabbFromTree() {
    if (m_dynamicAabbTree == nullptr) {
        recalculateLocalAabb();
        return;
    }
    // Bullet keeps every node of the tree holding exactly the union of the leaves below it, so the root
    // holds the compound's bounds: nothing but the root is read (the leaves of children that did not move
    // are mostly out of the cache by now).
    const btDbvt& tree = *m_dynamicAabbTree;
    if (tree.m_root != nullptr && tree.m_leaves == m_children.size()) {
        m_localAabbMin = tree.m_root->volume.Mins();
        m_localAabbMax = tree.m_root->volume.Maxs();
        return;
    }
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 hi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (int j = 0; j < m_children.size(); ++j) {
        const btDbvtNode* node = m_children[j].m_node;
        if (node == nullptr) {
            recalculateLocalAabb();
            return;
        }
        const btVector3& childLo = node->volume.Mins();
        const btVector3& childHi = node->volume.Maxs();
        for (int i = 0; i < 3; ++i) {
            if (lo[i] > childLo[i]) {
                lo[i] = childLo[i];
            }
            if (hi[i] < childHi[i]) {
                hi[i] = childHi[i];
            }
        }
    }
    m_localAabbMin = lo;
    m_localAabbMax = hi;
}

} // namespace engine::detail
