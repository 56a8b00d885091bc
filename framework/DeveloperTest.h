#pragma once

#include "engine/core/Behaviour.h"

namespace KorvelScripts {

// Base of the developers' try-out components: they act in debug builds only. Outside one the
// component switches itself off as it wakes, so a release build carries it inert.
class DeveloperTest : public engine::Behaviour {
public:
    void Awake() override;
};

} // namespace KorvelScripts
