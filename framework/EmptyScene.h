#pragma once

#include "engine/core/Behaviour.h"
#include "framework/LoadSe.h"

namespace KorvelScripts {

// The second bootstrap loader: opens the gameplay scene (build index 3) at its first frame.
class EmptyScene : public engine::Behaviour {
public:
    void Start() override { LoadSe::LoadGameplayScene(); }
};

} // namespace KorvelScripts
