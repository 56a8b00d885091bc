#pragma once

#include "engine/core/Subsystem.h"

#include <vector>

namespace engine {

class NavMeshAgent;

// The navigation service: moves every enabled navigation agent once per frame, after Update and the
// routines (so destinations set in Update count the same frame) and before LateUpdate.
class NavMeshSystem final : public Subsystem {
public:
    // Agents move after the animation service has advanced.
    int order() const override { return 10; }
    void OnAfterUpdate() override;

    // Internal: agents register while they are enabled.
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);

private:
    std::vector<NavMeshAgent*> agents_;
};

} // namespace engine
