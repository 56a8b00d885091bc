#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The classic loading panel: an eased, time-driven bar that loads the classic hunting scene once it
// passes 90 %.
class Loadiing : public engine::Behaviour {
public:
    engine::Ref<engine::Image> loading;
    engine::Ref<engine::Text> loadTxt;
    // Per second.
    float speed = 1.0f;
    bool once = false;
    bool loadOnce = false;
    // The stored mission number.
    int lvl = 1;

    void Start() override;
    void Update() override;
};
