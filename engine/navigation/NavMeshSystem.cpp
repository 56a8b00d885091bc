#include "engine/navigation/NavMeshSystem.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

void NavMeshSystem::OnAfterUpdate() {
    float dt = Time::deltaTime();
    // An agent's move may enable or disable others (through ray casts, never callbacks), so walk a copy.
    std::vector<NavMeshAgent*> agents = agents_;
    for (NavMeshAgent* agent : agents) {
        if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) {
            continue;
        }
        try {
            agent->Advance(dt);
        } catch (const std::exception& e) {
            Log::Errorf("NavMeshAgent on '{}': {}", agent->name(), e.what());
        }
    }
}

void NavMeshSystem::Add(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) {
        agents_.push_back(&agent);
    }
}

void NavMeshSystem::Remove(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
}

} // namespace engine
