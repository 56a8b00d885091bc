#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace KorvelScripts {

// Keeps one scene object per designer-given identifier alive across scene loads: the first copy
// to reach its first frame registers and persists, later copies destroy themselves.
class Immortal : public engine::Behaviour {
public:
    // The identifier shared by every copy of the object.
    std::string SingletonId;
    // Whether the object registers at its first frame.
    bool beImmortal = true;

    // Registers the object and makes it persist, or destroys it when its identifier is empty or
    // already taken.
    void Immortalize();

    void Start() override;
    void OnDestroy() override;
};

} // namespace KorvelScripts
