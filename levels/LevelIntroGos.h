#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace KorvelScripts {

class SO_Animal;
class SO_Levels;
class SO_MainManager;

// The briefing's showcase: a model of the target animal beside a hunter figure.
class LevelIntroGos : public engine::Behaviour {
public:
    // The level sets by role; only the machine-gun and Christmas sets change the showcase.
    struct ClsModesLevels {
        engine::Ref<SO_Levels> ClubHuntLevels;
        engine::Ref<SO_Levels> AdventureLevels;
        engine::Ref<SO_Levels> DinoHuntLevels;
        engine::Ref<SO_Levels> BirdHuntLevels;
        engine::Ref<SO_Levels> ProHuntLevels;
        engine::Ref<SO_Levels> MachineGunLevel;
        engine::Ref<SO_Levels> ChristmasLevels;
    };
    // The showcase model of one animal type.
    struct ClsIntroAnimal {
        engine::Ref<SO_Animal> SoAnimal;
        engine::Ref<engine::GameObject> GoAnimal;
    };
    // The showcase model of one animal type in the machine-gun set.
    struct ClsIntroAnimalMachine {
        engine::Ref<SO_Animal> SoAnimalMachine;
        engine::Ref<engine::GameObject> GoAnimalMachine;
    };

    // The scene's showcase, set at creation.
    static engine::Ref<LevelIntroGos> Instance;

    // The global state, taken at creation.
    engine::Ref<SO_MainManager> soMainManager;
    // The hunter figure of ordinary sets.
    engine::Ref<engine::GameObject> DummyPlayerCharacter;
    // The hunter figure of the machine-gun set.
    engine::Ref<engine::GameObject> MachineGunCharacter;
    // The hunter figure of the Christmas set.
    engine::Ref<engine::GameObject> ChristmassCharacter;
    // The level sets by role.
    ClsModesLevels ModesLevels;
    // Showcase models per animal type.
    std::vector<ClsIntroAnimal> ClsIntroAnimals;
    // Showcase models per animal type for the machine-gun set.
    std::vector<ClsIntroAnimalMachine> ClsIntroAnimalsMachine;

    // Shows (or hides) the model of `animal` and the selected set's hunter figure.
    void SetActive(SO_Animal* animal, bool isOn);

    void Awake() override;
};

} // namespace KorvelScripts
