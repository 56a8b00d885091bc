/*
 * Keeps an animal's hit points and turns their loss into a kill. The five-argument ApplyDamage
 * calls Dead at once with the caller's body index, while the three-argument one only subtracts and
 * leaves the death to Update, which draws a random body. Dead updates the kill counters,
 * deactivates the animal and puts a body in its place. AfterDead scores with the distance that the
 * last effective hit stored.
 */
#include "ai/DamageManager.h"

#include "ai/ScoreManager.h"
#include "classic/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/SO_MainManager.h"
#include "levels/LevelsManager.h"

DamageManager::DamageManager() = default;

void DamageManager::ApplyDamage(int damage, const engine::Vector3& velosity, float distance, int suffix,
                                const std::string& isAnimal) {
    (void)velosity;
    engine::Log::Info("ApplyDamage()");
    // Kept for Dead, where "NotIncluded" leaves the kill out of the mission counts but not out of
    // TargetsKilled.
    isIncluded = isAnimal;
    // An animal already at 0 or below takes no further hit, so a second bullet cannot run Dead
    // again from here.
    if (hp < 1) {
        return;
    }
    hp -= damage;
    distancedamage = distance;
    if (hp <= 0) {
        Dead(suffix);
    }
}

void DamageManager::ApplyDamage(int damage, const engine::Vector3& velosity, float distance) {
    (void)velosity;
    if (hp >= 1) {
        distancedamage = distance;
        // May go below zero: 5 hp less 8 damage leaves -3, which is why Update tests for 0 or
        // less.
        hp -= damage;
    }
}

void DamageManager::Update() {
    if (hp <= 0) {
        int bodies = static_cast<int>(deadbody.size());
        // With an empty body list index 0 is passed on, and Dead then logs the missing body
        // instead of spawning one.
        Dead(bodies > 0 ? engine::Random::Range(0, bodies) : 0);
    }
}

void DamageManager::Dead(int suffix) {
    if (increaseKillCount) {
        if (KorvelScripts::SO_MainManager* state = KorvelScripts::SO_MainManager::Instance()) {
            state->TempData.TargetsKilled += 1;
        }
    }
    gameObject()->SetActive(false);
    // The kill always counts, even when the dead-body index has no body: otherwise a mission whose
    // animal picks a missing body could never pass.
    if (isIncluded != "NotIncluded") {
        // The two mission counters are independent; each is updated only when its own manager
        // exists.
        if (KorvelScripts::LevelsManager* builder = KorvelScripts::LevelsManager::Instance()) {
            builder->AnimalKilled(soAnimalType.get());
        }
        if (LevelManager::instance) {
            LevelManager::deers -= 1;
        }
    }
    // The range is tested while suffix is still signed, because a negative value cast to size_t
    // would become a huge index.
    if (suffix < 0 || suffix >= static_cast<int>(deadbody.size())) {
        engine::Log::Warningf("{}: no dead body {} of {}", gameObject()->name(), suffix, deadbody.size());
    } else if (engine::GameObject* body =
                   engine::Object::Instantiate(deadbody[static_cast<std::size_t>(suffix)],
                                               transform()->position(), transform()->rotation())) {
        engine::Object::Destroy(body, deadBodyLifeTime);
    }
    // The animal leaves the radar with its object; it stays inactive for good.
    gameObject()->SetActive(false);
}

void DamageManager::AfterDead(int suffix) {
    // Suffix 2 pays fivefold: a Score of 10 gives 50 points.
    int points = suffix == 2 ? Score * 5 : Score;
    if (ScoreManager* score = engine::FindObjectOfType<ScoreManager>()) {
        score->AddScore(points, distancedamage);
    }
}

void DamageManager::CopyTransformsRecurse(engine::Transform* src, engine::GameObject* dst) {
    if (src == nullptr || dst == nullptr) {
        return;
    }
    // The parent is placed before its children, since moving it afterwards would carry them away
    // from the world poses they had just been given.
    dst->transform()->SetPositionAndRotation(src->position(), src->rotation());
    engine::Transform* target = dst->transform();
    for (int i = 0; i < target->childCount(); ++i) {
        engine::Transform* child = target->GetChild(i);
        for (int j = 0; j < src->childCount(); ++j) {
            engine::Transform* candidate = src->GetChild(j);
            // Children are paired by name, not by order. The first match wins, and a child without
            // a namesake in the source keeps its local pose.
            if (candidate->gameObject()->name() == child->gameObject()->name()) {
                CopyTransformsRecurse(candidate, child->gameObject());
                break;
            }
        }
    }
}
