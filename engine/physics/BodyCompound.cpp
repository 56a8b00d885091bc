#include "engine/physics/BodyCompound.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine::detail {

void BodyCompound::RecalculateLocalAabbFromTree() {
    if (m_dynamicAabbTree == nullptr) {
        recalculateLocalAabb();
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
