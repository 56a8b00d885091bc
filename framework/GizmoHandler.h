#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace KorvelScripts {

// An editor marker; no behaviour in the running game.
class GizmoHandler : public engine::Behaviour {
public:
    float GizmoRadius = 1.0f;
    engine::Color GizmoColor = engine::Color::white;
};

} // namespace KorvelScripts
