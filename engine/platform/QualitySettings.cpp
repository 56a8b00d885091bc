/*
 * Keeps the list of quality level names and the index of the chosen one in a QualityState, which
 * the static QualitySettings calls look up in the current engine each time.
 */
#include "engine/platform/QualitySettings.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

QualityState::QualityState() : names_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"} {}

void QualityState::SetNames(std::vector<std::string> names) {
    names_ = names.empty() ? std::vector<std::string>{"Default"} : std::move(names);
    // A shorter list pulls the choice down to its last entry: level 5 with three names becomes 2.
    level_ = std::clamp(level_, 0, static_cast<int>(names_.size()) - 1);
}

void QualityState::SetLevel(int level, bool applyExpensiveChanges) {
    level_ = std::clamp(level, 0, static_cast<int>(names_.size()) - 1);
    lastChangeAppliedExpensive_ = applyExpensiveChanges;
}

QualityState& QualitySettings::State() {
    return Engine::current().Get<QualityState>();
}

int QualitySettings::GetQualityLevel() {
    return State().level();
}
void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    State().SetLevel(level, applyExpensiveChanges);
}
const std::vector<std::string>& QualitySettings::names() {
    return State().names();
}

} // namespace engine
