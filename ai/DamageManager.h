#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace KorvelScripts {
class SO_Animal;
}

// The health of an older animal, on its root object. The sniper kit's hit zones pass their hits here;
// at zero hit points the living animal is hidden, the kill is counted for the level flow and the
// classic mission controller, and a dead-body copy stays for 5 s.
class DamageManager : public engine::Behaviour {
public:
    // Dead-body variants; the death's body index picks one.
    std::vector<engine::Prefab> deadbody;
    // Hit points.
    int hp = 100;
    // Base points for the score overlay.
    int Score = 10;
    // Distance of the last damaging shot.
    float distancedamage = 0.0f;
    // The root object's tag, handed over with every hit; "NotIncluded" keeps the kill out of progress.
    std::string isIncluded;
    // The animal type reported to the level builder.
    engine::Ref<KorvelScripts::SO_Animal> soAnimalType;
    // Whether the death raises the running level's killed count.
    bool increaseKillCount = true;
    // How long a dead body stays, in seconds.
    float deadBodyLifeTime = 5.0f;

    DamageManager();
    // The sniper kit's hit road: a hit that leaves no hit points kills at once with body `suffix`.
    void ApplyDamage(int damage, const engine::Vector3& velosity, float distance, int suffix,
                     const std::string& isAnimal);
    // A hit whose death follows at the next frame with a random body.
    void ApplyDamage(int damage, const engine::Vector3& velosity, float distance);
    // The death with dead body `suffix`.
    void Dead(int suffix);
    // Adds the kill's points to the scene's score overlay.
    void AfterDead(int suffix);
    // Copies src's pose onto dst and, recursively, onto the children of the same name.
    static void CopyTransformsRecurse(engine::Transform* src, engine::GameObject* dst);

    void Update() override;
};
