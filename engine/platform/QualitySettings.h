#pragma once

#include "engine/core/Subsystem.h"

#include <string>
#include <vector>

namespace engine {

// The quality levels and the chosen one for one engine run (the game saves its choice itself).
class QualityState : public Subsystem {
public:
    // Starts with the six usual levels, "Medium" chosen.
    QualityState();

    // Names of the levels, lowest first.
    const std::vector<std::string>& names() const { return names_; }
    // Replaces the levels (an empty list keeps one "Default" level); the choice is clamped.
    void SetNames(std::vector<std::string> names);
    // Index of the chosen level.
    int level() const { return level_; }
    // Chooses a level, clamped to the list.
    void SetLevel(int level, bool applyExpensiveChanges);
    // Whether the last change allowed costly work (such as rebuilding render targets).
    bool lastChangeAppliedExpensive() const { return lastChangeAppliedExpensive_; }

private:
    std::vector<std::string> names_;
    int level_ = 2;
    bool lastChangeAppliedExpensive_ = true;
};

// Game-facing calls about the quality level.
class QualitySettings {
public:
    // Index of the chosen level.
    static int GetQualityLevel();
    // Chooses a level, clamped to the list.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    // Names of the levels, lowest first.
    static const std::vector<std::string>& names();

    // The current engine's state.
    static QualityState& State();
};

} // namespace engine
