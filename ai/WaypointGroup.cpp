/*
 * Copies the object's direct children into a list at start, which WayPoint then reads with a
 * bounds check. Children added afterwards are not in the list.
 */
#include "ai/WaypointGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void WaypointGroup::Start() {
    Collect();
}

void WaypointGroup::Collect() {
    myTransform = transform();
    // Emptied first, so collecting again does not list a child twice.
    wayPoints.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        wayPoints.emplace_back(transform()->GetChild(i));
    }
}

void WaypointGroup::RenameChildren() {
    for (int i = 0; i < transform()->childCount(); ++i) {
        transform()->GetChild(i)->gameObject()->SetName(ChildrenName + " (" + std::to_string(i) + ")");
    }
}

engine::Transform* WaypointGroup::WayPoint(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return wayPoints[static_cast<std::size_t>(index)].get();
}
