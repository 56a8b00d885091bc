/*
 * Awake publishes the showcase and takes the global state, so it has to run before SetActive,
 * which compares the selected set's name to choose one of two model lists and one hunter figure.
 */
#include "levels/LevelIntroGos.h"

#include "framework/SO_Animal.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"

namespace KorvelScripts {

engine::Ref<LevelIntroGos> LevelIntroGos::Instance;

void LevelIntroGos::Awake() {
    Instance = this;
    soMainManager = SO_MainManager::Instance();
}

void LevelIntroGos::SetActive(SO_Animal* animal, bool isOn) {
    const std::string& selected = soMainManager->SelectedSoLevels->Name;
    engine::Ref<engine::GameObject> figure;
    if (selected == ModesLevels.MachineGunLevel->Name) {
        for (const ClsIntroAnimalMachine& entry : ClsIntroAnimalsMachine) {
            entry.GoAnimalMachine->SetActive(isOn && entry.SoAnimalMachine == animal);
        }
        figure = MachineGunCharacter;
    } else {
        for (const ClsIntroAnimal& entry : ClsIntroAnimals) {
            // Each entry is set on every call, so showing one animal hides the others in this
            // list, and isOn false hides them all whichever animal is passed.
            entry.GoAnimal->SetActive(isOn && entry.SoAnimal == animal);
        }
        figure = selected == ModesLevels.ChristmasLevels->Name ? ChristmassCharacter : DummyPlayerCharacter;
    }
    if (figure) {
        figure->SetActive(isOn);
    }
}

} // namespace KorvelScripts
