#pragma once

#include "engine/core/Behaviour.h"

namespace KorvelScripts {

// A bootstrap loader: opens the gameplay scene (build index 3) at its first frame.
class LoadSe : public engine::Behaviour {
public:
    // The gameplay scene it opens.
    static constexpr int kGameplaySceneIndex = 3;

    // Replaces the open scenes with the gameplay scene.
    static void LoadGameplayScene();

    void Start() override { LoadGameplayScene(); }
};

} // namespace KorvelScripts
