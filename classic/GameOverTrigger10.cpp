/*
 * A repeating call wakes the listed deer while the trigger destroys any arriving target and ends
 * the mission.
 */
#include "classic/GameOverTrigger10.h"

#include "classic/GameManagerScript.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

GameOverTrigger10::GameOverTrigger10() {
    RegisterMessage("Release", &GameOverTrigger10::Release);
}

void GameOverTrigger10::Start() {
    i = 1;
    InvokeRepeating("Release", 5.0f, 5.0f);
}

void GameOverTrigger10::Release() {
    int length = static_cast<int>(deers.size());
    if (i < length) {
        // Counts back from the end: with four deer, index 3 wakes at 5 s, 2 at 10 s and 1 at 15 s.
        // An empty entry still uses up its turn.
        if (engine::GameObject* deer = deers[static_cast<std::size_t>(length - i)].get()) {
            deer->SetActive(true);
        }
        i += 1;
    }
}

void GameOverTrigger10::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->CompareTag("Target")) {
        return;
    }
    engine::Object::Destroy(other->gameObject());
    if (GameManagerScript* manager = GameManagerScript::Instance.get()) {
        manager->GameOver();
    }
}
