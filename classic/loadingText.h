#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

// An animated caption: cycles a label through its texts.
class loadingText : public engine::Behaviour {
public:
    engine::Ref<engine::Text> loading;
    // Entries per second.
    float speed = 3.0f;
    std::vector<std::string> TextArray;
    // Position in the list.
    float index = 0.0f;
    void Update() override;
};
