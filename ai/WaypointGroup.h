#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}

// The older animals' route: a scene object whose direct children are the waypoints, in child order.
class WaypointGroup : public engine::Behaviour {
public:
    // Editor drawing switch for the waypoints and the lines between them.
    bool drawWaypoints = true;
    // The waypoints in child order, filled at the first frame.
    std::vector<engine::Ref<engine::Transform>> wayPoints;
    // The group's own transform.
    engine::Ref<engine::Transform> myTransform;
    // Base name used when the children are renamed.
    std::string ChildrenName = "Waypoint";

    // Refills the list with the direct children in child order.
    void Start() override;
    // Names child i ChildrenName + " (" + i + ")".
    void RenameChildren();
    // The waypoint at `index`, or nullptr when the index is out of range.
    engine::Transform* WayPoint(int index) const;
    // The number of waypoints.
    int Count() const { return static_cast<int>(wayPoints.size()); }

private:
    void Collect();
};
