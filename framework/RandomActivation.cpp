/*
 * Start gathers the candidates and their count, PerformAction switches them off, and the base
 * class then decides when ActionBody switches one back on.
 */
#include "framework/RandomActivation.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace KorvelScripts {

void RandomActivation::Start() {
    if (enabled()) {
        gosCount = static_cast<int>(gos.size());
        if (controlChildren) {
            childGos.clear();
            for (int i = 0; i < transform()->childCount(); ++i) {
                childGos.emplace_back(transform()->GetChild(i)->gameObject());
            }
            gosCount = static_cast<int>(childGos.size());
        }
    }
    // The base runs last so that an action it triggers finds the children and the count already
    // filled in.
    StagedAction::Start();
}

void RandomActivation::PerformAction() {
    // Both lists are switched off whichever one is picked from, so objects in gos go dark even
    // when controlChildren is set.
    for (const auto* list : {&gos, &childGos}) {
        for (const engine::Ref<engine::GameObject>& go : *list) {
            if (go) {
                go->SetActive(false);
            }
        }
    }
    StagedAction::PerformAction();
}

void RandomActivation::ActionBody() {
    // Before the first frame the count is still 0, which picks position 0.
    const int pick = gosCount > 0 ? engine::Random::Range(0, gosCount) : 0;
    const std::vector<engine::Ref<engine::GameObject>>& from = controlChildren ? childGos : gos;
    // An empty list gives pick 0, which fails the size check; an unset slot can be picked too, and
    // then nothing is switched on.
    if (pick < static_cast<int>(from.size()) && from[static_cast<std::size_t>(pick)]) {
        from[static_cast<std::size_t>(pick)]->SetActive(true);
    }
}

} // namespace KorvelScripts
