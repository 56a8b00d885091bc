#include "content/scenes/BootScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"

namespace hunt::content::scenes {
namespace {

// Says hello once the loop runs, to show that scene loading, routines and the clock work.
class BootGreeter : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(Greet()); }

private:
    engine::Routine Greet() {
        co_await engine::Wait(0.5f);
        engine::Log::Info("the game loop is running");
    }
};

} // namespace

void RegisterBootScene() {
    engine::SceneManager::RegisterBuildScene(0, "Boot", [] {
        auto* go = engine::GameObject::Create("Boot");
        go->AddComponent<BootGreeter>();
    });
}

} // namespace hunt::content::scenes
