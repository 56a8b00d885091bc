#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Material;
}

// Swaps the running mission's deer-type animals between their normal and their infrared skin.
class MaterialScript : public engine::Behaviour {
public:
    // The normal skins are applied once the hunt has started.
    bool once = false;
    // Entry 0 the normal skin, entry 1 the infrared skin.
    std::vector<engine::Ref<engine::Material>> DeerMat;
    // The scene's one.
    inline static engine::Ref<MaterialScript> instance;

    // The infrared skins on.
    void MaterialActiveFunc();
    // The normal skins back.
    void MaterialActiveInStartFunc();

    void Start() override;
    void Update() override;

private:
    void Apply(std::size_t skin);
};
